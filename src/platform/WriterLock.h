// The data base's writer lock: flock(LOCK_EX|LOCK_NB) on a lock file in the
// data directory. The descriptor is kept open without close-on-exec, so the
// lock survives the hand-over to the next program of the chain, which adopts
// it through the environment variable NUMERIKA_LOCK ("fd:device:inode").
// The kernel drops the lock when the last program of the chain ends, however
// it ends, so no lock is ever left stale.
#pragma once

#include <string>

namespace numerika {

inline constexpr const char* WriterLockFileName = "numerika.lck";
inline constexpr const char* WriterLockVariable = "NUMERIKA_LOCK";

struct LockState {
    bool held = false;      // this chain may write the data base
    int otherpid = 0;       // the holder when another window has it (0: unknown)
    std::string error;      // the system's reason when the lock file cannot be made (a read-only data base)
    bool readonly = false;  // an earlier program of this chain chose to browse read-only
};

class WriterLock {
public:
    WriterLock() = default;  // holds nothing
    WriterLock(WriterLock&& other) noexcept;
    WriterLock& operator=(WriterLock&& other) noexcept;
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock();

    // datadir is the data directory ("" or a prefix ending in '/'; "" is the
    // current directory). Adopts a lock inherited from the previous program
    // of the chain when it is this data base's; otherwise takes it afresh
    // and writes this process's id into the lock file.
    static WriterLock acquire(const std::string& datadir);

    // Marks the chain as browsing this data base read-only, so that the
    // programs this one starts do not ask again.
    void passreadonly(const std::string& datadir);

    const LockState& state() const { return state_; }
    bool held() const { return state_.held; }

private:
    void release();

    int fd_ = -1;
    LockState state_;
};

}  // namespace numerika
