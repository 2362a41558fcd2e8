// The start-of-program access question and the read-only refusal.
#include "records/WriteAccess.h"

#include "platform/FileSystem.h"
#include "records/DataFiles.h"

namespace numerika {

namespace {

// Settles at program start whether this window may write. takewriteaccess tries the lock, has
// databasewriteproblem test the directory and files if it got it, and lets askaccess turn both
// results into a WriteAccess, or nothing when the user leaves. The program keeps that value and
// passes it to refusewrite before a write.
constexpr const char* ReadOnlyChain = "This window browses the data base read-only.";

std::string heldelsewhere(int pid) {
    return "This data base is open in another Numerika window" +
           (pid > 0 ? " (process " + std::to_string(pid) + ")." : std::string("."));
}

void clearrows(Console& console, int first, int last) {
    const std::string blanks(78, ' ');  // columns 2..79
    for (int row = first; row <= last; ++row) console.printat(row, 2, blanks);
}

}  // namespace

std::string databasewriteproblem(const Settings& settings) {
    // An empty prefix means the current directory, which has to be named "." to be tested.
    const std::string dir = settings.datapath.empty() ? std::string(".") : settings.datapath;
    // The directory counts as well as the files, since sortopts.dat is written into it. The first
    // problem found is the one reported.
    if (std::string why = writeproblem(dir); !why.empty()) return why;
    for (const std::string_view name : {HebrewGreekFileName, EnochianFileName, CommentFileName})
        if (std::string why = writeproblem(settings.dataname(name)); !why.empty()) return why;
    return {};
}

// The order of the tests matters: a chain already browsing comes first, then an error from the
// lock itself. With the lock held, the reason must be writeproblem, so the caller has to pass a
// non-empty one; what remains is a lock held elsewhere.
std::string whyreadonly(const LockState& lock, const std::string& writeproblem) {
    if (lock.readonly) return ReadOnlyChain;
    if (!lock.error.empty()) return "This data base cannot be written: " + lock.error + ".";
    if (lock.held) return "This data base cannot be written: " + writeproblem + ".";
    return heldelsewhere(lock.otherpid);
}

std::optional<WriteAccess> askaccess(Console& console, const LockState& lock, const std::string& writeproblem) {
    // Both quick answers return before anything is drawn, so the screen is cleared only when there
    // is a question to ask.
    if (lock.readonly) return WriteAccess{true, ReadOnlyChain};
    if (lock.held && writeproblem.empty()) return WriteAccess{};
    const std::string reason = whyreadonly(lock, writeproblem);
    console.color(7, 1);
    for (int row = 1; row <= 25; ++row) console.printat(row, 1, std::string(80, ' '));
    // From column 3, 76 characters end at column 78, so a long reason cannot run past the row.
    console.printat(9, 3, reason.substr(0, 76));
    console.printat(11, 3, "B  Browse it read-only: searches, Show all, printouts to a file outside it.");
    console.printat(12, 3, "L  Leave.");
    console.printat(14, 3, "Your choice (B/L)? ");
    console.refresh();
    for (;;) {
        const int key = console.waitkey();
        if (key == 'B' || key == 'b') return WriteAccess{true, reason};
        if (key == 'L' || key == 'l' || key == 27) return std::nullopt;
        console.tone(999, 2);
    }
}

std::optional<WriteAccess> takewriteaccess(Console& console, const Settings& settings, WriterLock& lock) {
    // The lock goes into the caller's object, so it is still there after this function returns.
    lock = WriterLock::acquire(settings.datapath);
    // The files are tested only under the lock; without it the lock state alone gives the reason.
    const std::string problem = lock.held() ? databasewriteproblem(settings) : std::string();
    std::optional<WriteAccess> access = askaccess(console, lock.state(), problem);
    // A window that browses holds no lock: the writer may be another window
    // (or none, on a read-only file system), and the next program of this
    // chain must not ask again.
    if (access && access->readonly && !lock.state().readonly) lock.passreadonly(settings.datapath);
    return access;
}

bool refusewrite(Console& console, const WriteAccess& access) {
    if (!access.readonly) return false;
    clearrows(console, 22, 24);
    console.printat(22, 3, "Not done: this window has the data base read-only, and nothing was changed.");
    console.printat(23, 3, access.reason.substr(0, 76));
    console.pause(2);
    // The rows are left blank, not restored, so a caller that had text there must draw it again.
    clearrows(console, 22, 24);
    return true;
}

}  // namespace numerika
