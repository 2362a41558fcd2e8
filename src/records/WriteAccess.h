// Whether this window may write the data base: the writer lock and the
// files' own permissions decide it once at a program's start, before any
// file of the data base is read or written. A window that may not write
// browses read-only, and every write it tries is refused with one message.
#pragma once

#include <optional>
#include <string>

#include "platform/Console.h"
#include "platform/WriterLock.h"
#include "records/Settings.h"

namespace numerika {

struct WriteAccess {
    bool readonly = false;
    std::string reason;  // why, one line, shown with every refused write
};

// Why the data base's directory or one of its data and comment files
// cannot be written, in the system's words; "" when all can be.
std::string databasewriteproblem(const Settings& settings);

// The one line that says why a window cannot write: another window holds
// the lock, this chain browses read-only, or the system's reason.
std::string whyreadonly(const LockState& lock, const std::string& writeproblem);

// What the window may do, from the lock state and the write problem of the
// files: writable when the lock is held and the files can be written;
// read-only without a question when an earlier program of the chain chose
// to browse. Otherwise the screen says why ("This data base is open in
// another Numerika window (process N)." or "This data base cannot be
// written: <reason>.") and asks to browse it read-only (B) or leave (L,
// Escape); nothing when the user leaves.
std::optional<WriteAccess> askaccess(Console& console, const LockState& lock, const std::string& writeproblem);

// The whole start-of-program step: takes the lock for DataPath, asks as
// askaccess does and, when the user browses, marks the chain read-only for
// the programs this one starts. Nothing when the user leaves.
std::optional<WriteAccess> takewriteaccess(Console& console, const Settings& settings, WriterLock& lock);

// In a read-only window: the refusal on rows 22-24 for two seconds, and
// true (the caller writes nothing). False, and nothing shown, otherwise.
bool refusewrite(Console& console, const WriteAccess& access);

}  // namespace numerika
