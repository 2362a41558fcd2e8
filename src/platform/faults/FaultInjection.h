// Fault injection for file writes, linked into the tests only. Every write
// that RecordFile, TextWriter and writefileatomically make asks
// writeverdict() first (platform/WriteGate.h), so a test can make "the n-th
// write fails" happen anywhere below the code it drives. This is the one
// process-wide hook of the code base, on purpose: the writes happen deep
// inside the code under test. The programs are built without the question,
// so none of this is in them.
//
// A RecordFile holds records appended one after another and writes them in
// one call; each record still asks on its own, so the n-th write is the
// n-th record written, wherever it is held.
//
// Besides a plain failure, FaultAtWrite can make the n-th write short (the
// disk fills up part-way through it) or end the process there (a kill or a
// power cut between two writes, for a forked child); DiskFullAfter makes
// every writer of the process, hooked or not, meet a full disk. One of
// these (or FailNthWrite) is alive at a time: each installs the one hook,
// and a short write and DiskFullAfter share the one file-size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WriteGate.h"

namespace numerika {

// Called before each write with the file's path, the byte offset (-1 for an
// appending stream) and the size. Returning true makes that write fail
// without touching the file.
using WriteFaultHook = std::function<bool(const std::string& path, std::int64_t offset,
                                          std::size_t size)>;

void setwritefaulthook(WriteFaultHook hook);
void clearwritefaulthook();

// RAII for tests: while alive, write number n (counted from 1 after
// construction) fails, and every later one too when sticky is set.
class FailNthWrite {
public:
    explicit FailNthWrite(int n, bool sticky = false);
    ~FailNthWrite();
    FailNthWrite(const FailNthWrite&) = delete;
    FailNthWrite& operator=(const FailNthWrite&) = delete;
    int writesseen() const { return *seen_; }

private:
    std::shared_ptr<int> seen_;
};

// What happens at the chosen write.
enum class WriteFault {
    // Nothing is written and the write reports failure.
    Fail,
    // The disk fills up: of the bytes that would make the file longer, the
    // first half reach the file (the kernel's own short write), then the
    // write reports failure. Bytes over existing ones never meet a full
    // disk, so a write wholly inside the file fails like Fail. A record held
    // for a later write goes to the file at once, with the records held
    // before it, and the cut falls in it.
    Short,
    // The process ends at once, before the write: a kill between two
    // writes. Only for a forked child or a subprocess.
    End,
    // A short write as above, then the process ends: a power cut in the
    // middle of a write. Only for a forked child or a subprocess.
    ShortThenEnd,
};

// Exit status of a process ended by WriteFault::End or ShortThenEnd.
inline constexpr int FaultExitStatus = 137;

// RAII for tests: while alive, write number n (counted from 1 after
// construction) meets the fault. With sticky, every later write fails too
// (a disk that stays full). n = 0 never faults and only counts.
class FaultAtWrite {
public:
    FaultAtWrite(int n, WriteFault kind, bool sticky = false);
    ~FaultAtWrite();
    FaultAtWrite(const FaultAtWrite&) = delete;
    FaultAtWrite& operator=(const FaultAtWrite&) = delete;

    // Writes seen so far (the faulted one included).
    int writesseen() const { return state_->seen; }
    // True once write n was reached.
    bool hit() const { return state_->hitpath.has_value(); }
    // The file of write n, once it was reached.
    std::string hitpath() const { return state_->hitpath.value_or(""); }
    // The file of every write seen, in order.
    const std::vector<std::string>& paths() const { return state_->paths; }

private:
    struct State {
        int seen = 0;
        std::optional<std::string> hitpath;
        std::vector<std::string> paths;
    };
    std::shared_ptr<State> state_;
};

// RAII for tests: while alive, no regular file of this process can grow
// beyond the given number of bytes. A write that would cross the limit is
// cut there and the rest fails as on a full disk (RLIMIT_FSIZE, with
// SIGXFSZ ignored), whatever code makes it: it reaches writers that bypass
// the write hook too. Bytes over existing ones below the limit still go.
class DiskFullAfter {
public:
    explicit DiskFullAfter(std::int64_t bytes);
    ~DiskFullAfter();
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;
};

// What happens at the chosen fsync or rename.
enum class StepFault {
    Fail,  // the step is not done and reports failure
    End,   // the process ends at once, before the step: only for a forked child
};

// RAII for tests: while alive, step number n (fsyncs of files and
// directories and renames, counted together from 1 after construction)
// meets the fault. n = 0 never faults and only counts. It lives beside a
// write fault (its own hook): a sweep of writes and one of steps each use
// one of them.
class FaultAtStep {
public:
    FaultAtStep(int n, StepFault kind);
    ~FaultAtStep();
    FaultAtStep(const FaultAtStep&) = delete;
    FaultAtStep& operator=(const FaultAtStep&) = delete;

    int stepsseen() const { return state_->seen; }
    bool hit() const { return state_->hit.has_value(); }
    // "fsync PATH" or "rename to PATH" of step n, once it was reached.
    std::string hitstep() const { return state_->hit.value_or(""); }

private:
    struct State {
        int seen = 0;
        std::optional<std::string> hit;
    };
    std::shared_ptr<State> state_;
};

}  // namespace numerika
