// The question a window is asked when it cannot write the data base, and
// what each answer gives.
#include <gtest/gtest.h>

#include "common/TempDirTest.h"
#include "platform/ScriptedConsole.h"
#include "records/WriteAccess.h"

namespace numerika {
namespace {

TEST(WriteAccess, HolderWritesAndAReadOnlyChainBrowsesWithoutAQuestion) {
    ScriptedConsole console;  // an empty script: a question would fail the test
    LockState held;
    held.held = true;
    const auto writable = askaccess(console, held, "");
    ASSERT_TRUE(writable);
    EXPECT_FALSE(writable->readonly);
    LockState chain;
    chain.readonly = true;
    const auto browsing = askaccess(console, chain, "");
    ASSERT_TRUE(browsing);
    EXPECT_TRUE(browsing->readonly);
}

TEST(WriteAccess, TheSecondWindowIsToldWhyAndChoosesToBrowseOrLeave) {
    struct Case {
        LockState lock;
        std::string problem;
        std::string told;
    };
    LockState other;
    other.otherpid = 4242;
    LockState rofs;
    rofs.error = "Read-only file system";
    LockState heldbutfiles;
    heldbutfiles.held = true;
    const Case cases[] = {
        {other, "", "This data base is open in another Numerika window (process 4242)."},
        {rofs, "", "This data base cannot be written: Read-only file system."},
        {heldbutfiles, "Permission denied", "This data base cannot be written: Permission denied."},
    };
    for (const Case& c : cases) {
        ScriptedConsole browse;
        browse.check([&](ScriptedConsole& s) {
            EXPECT_EQ(s.row(9).substr(2, c.told.size()), c.told);
            EXPECT_NE(s.row(11).find("Browse it read-only"), std::string::npos) << s.row(11);
        });
        browse.key('x').key('b');  // a wrong key only beeps
        const auto access = askaccess(browse, c.lock, c.problem);
        ASSERT_TRUE(access) << c.told;
        EXPECT_TRUE(access->readonly);
        EXPECT_EQ(access->reason, c.told);

        ScriptedConsole leave;
        leave.key('L');
        EXPECT_FALSE(askaccess(leave, c.lock, c.problem)) << c.told;
    }
}

class WriteAccessFiles : public test::TempDirTest {};

TEST_F(WriteAccessFiles, ABrowsingWindowPassesItsChoiceOnAndAWriteIsRefusedOnce) {
    unsetenv(WriterLockVariable);
    const Settings s = settings();
    WriterLock holder = WriterLock::acquire(s.datapath);
    ASSERT_TRUE(holder.held());
    unsetenv(WriterLockVariable);  // the second window has its own environment

    // A second lock in this process conflicts as another window's would.
    ScriptedConsole console;
    console.key('B');
    WriterLock mine;
    const auto access = takewriteaccess(console, s, mine);
    ASSERT_TRUE(access);
    EXPECT_TRUE(access->readonly);
    EXPECT_NE(access->reason.find("(process " + std::to_string(getpid()) + ")"), std::string::npos);
    // The next program of this chain does not ask again.
    WriterLock next;
    ScriptedConsole quiet;
    const auto again = takewriteaccess(quiet, s, next);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->readonly);

    ScriptedConsole refusal;
    EXPECT_TRUE(refusewrite(refusal, *access));
    EXPECT_FALSE(refusewrite(refusal, WriteAccess{}));
    unsetenv(WriterLockVariable);
}

}  // namespace
}  // namespace numerika
