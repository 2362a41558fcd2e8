// Two windows on one data base in real terminals: the second is told who
// holds it and may browse read-only, where every write is refused and no
// byte changes; once the first window ends, or its chain is killed, a new
// window writes again.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "e2e/E2e.h"
#include "e2e/TmuxSession.h"

using namespace numerika::e2e;

namespace {

// Runs numerika in tmux panes against a fresh workspace and checks both what the screen says and
// what the disk holds. Each window is an object the test owns, so the order in which windows end
// decides which one finds the data base free. The tests that try to write take a copy of the
// workspace's files first and compare it after the refusals. Screen waits come before the next
// keys, since a key sent too early would reach the wrong prompt.
class WritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        E2E_REQUIRE("mkworkspace", "numerika", "nummain", "numprint", "numsort");
        ASSERT_TRUE(makeworkspace(ws()));
    }
    fs::path ws() const { return root_ / "ws"; }
    // Maps file name to full contents, so comparing two results notices a changed byte as well as
    // a file that appeared or vanished. Subdirectories are not entered.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(ws()))
            if (e.is_regular_file()) all[e.path().filename().string()] = readfile(e.path());
        return all;
    }
    // numerika in the workspace; the shell's pid is the chain's pid (exec).
    std::unique_ptr<TmuxSession> window() const {
        return std::make_unique<TmuxSession>("exec " + TmuxSession::quote(program("numerika")), ws().string());
    }
    // This is the process tmux started in the pane. It equals numerika's own pid only because
    // window() uses exec; without that, both the pid in the message and the target of the kill
    // below would be the shell's.
    static int panepid(const TmuxSession& s) { return std::stoi(s.query("#{pane_pid}")); }

    const TestDir root_{"writers_e2e"};
};

constexpr const char* Refusal = "Not done: this window has the data base read-only";

}  // namespace

TEST_F(WritersTest, SecondWindowBrowsesReadOnlyAndWritesNothing) {
    auto first = window();
    ASSERT_TRUE(first->waitfor(" Main Menu ", 10000)) << first->text();
    // Taken once the first window shows its menu, so files written by its start are already
    // included, and before the second window starts, so that window's start is covered too.
    const auto before = files();

    auto second = window();
    ASSERT_TRUE(second->waitfor("This data base is open in another Numerika window (process " +
                                std::to_string(panepid(*first)) + ").")) << second->text();
    second->keys({"B"});
    ASSERT_TRUE(second->waitfor(" 74 records in Hebrew / Greek file.", 10000)) << second->text();
    // A save: Analyse, No chng, a word, Yes.
    second->keys({"A"});
    ASSERT_TRUE(second->waitfor("Language:")) << second->text();
    second->keys({"Enter"});
    ASSERT_TRUE(second->waitfor("Word to analyse:")) << second->text();
    second->literal("MLK");
    second->keys({"Enter"});
    ASSERT_TRUE(second->waitfor("Save to disk:")) << second->text();
    second->keys({"Y"});
    EXPECT_TRUE(second->waitfor(Refusal)) << second->text();
    ASSERT_TRUE(second->waitfor("Language:")) << second->text();
    // After a refused save the program asks for a language again, so Escape is needed to get back
    // to the main menu.
    second->keys({"Escape"});
    // A pack and a sort.
    ASSERT_TRUE(second->waitfor(" Main Menu ")) << second->text();
    second->keys({"F"});
    ASSERT_TRUE(second->waitfor("7. Sort all files")) << second->text();
    second->keys({"1"});
    EXPECT_TRUE(second->waitfor(Refusal)) << second->text();
    second->keys({"7"});
    EXPECT_TRUE(second->waitfor(Refusal)) << second->text();
    ASSERT_TRUE(second->waitfor(" Main Menu ", 6000)) << second->text();
    // A search and its record display.
    second->keys({"S"});
    ASSERT_TRUE(second->waitfor(" SEARCH THE DATA BASE ")) << second->text();
    second->keys({"1"});
    ASSERT_TRUE(second->waitfor("?")) << second->text();
    second->literal("AB");
    second->keys({"Enter"});
    ASSERT_TRUE(second->waitfor("Next")) << second->text();
    second->keys({"D"});
    EXPECT_TRUE(second->waitfor(Refusal)) << second->text();
    second->keys({"E"});
    EXPECT_TRUE(second->waitfor(Refusal)) << second->text();
    // The first window has been sent no keys since the copy was taken, so a difference here would
    // come from the second window's save, pack, sort or record display.
    EXPECT_EQ(files(), before);

    // The first window ends: a new window writes without a question.
    first->keys({"E"});
    ASSERT_TRUE(first->waitfor("Press 'Y' to confirm exit.")) << first->text();
    first->keys({"Y"});
    // The third window may start only after this exit; until then the first could still hold the
    // data base.
    ASSERT_TRUE(first->waitforexit()) << first->text();
    second.reset();
    auto third = window();
    ASSERT_TRUE(third->waitfor(" Main Menu ", 10000)) << third->text();
    // Checked only after the main menu has appeared: on a screen not yet drawn the text would be
    // missing anyway and the test would prove nothing.
    EXPECT_EQ(third->text().find("another Numerika window"), std::string::npos) << third->text();
}

TEST_F(WritersTest, TheKernelDropsTheLockWhenTheChainIsKilled) {
    auto first = window();
    ASSERT_TRUE(first->waitfor(" Main Menu ", 10000)) << first->text();
    // SIGKILL cannot be caught, so no cleanup code of the program runs and the lock can go only
    // with the process.
    ASSERT_EQ(kill(panepid(*first), SIGKILL), 0);
    ASSERT_TRUE(first->waitforexit()) << first->text();
    auto next = window();
    ASSERT_TRUE(next->waitfor(" Main Menu ", 10000)) << next->text();
    EXPECT_EQ(next->text().find("another Numerika window"), std::string::npos) << next->text();
}

TEST_F(WritersTest, ADataBaseWithoutWritePermissionOpensReadOnlyWithTheTrueCounts) {
    // Root may write anything: the window runs as the user nobody, for whom
    // the workspace (root's, mode 755) cannot be written.
    if (getuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv";
    // Replaces the mode with 755: nobody can enter and list the directory but has no write bit.
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // Unlike in the first test, the copy is taken before any window opens, so even the start must
    // leave the files alone.
    const auto before = files();
    // Clearing the supplementary groups matters as much as the ids, since a group kept from root
    // could still grant access.
    TmuxSession pane("exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " +
                         TmuxSession::quote(program("numerika")),
                     ws().string());
    if (!pane.waitfor("This data base cannot be written", 10000)) {
        // Tells a build that nobody cannot execute, which skips the test, from a program that ran
        // without giving the expected notice, which fails it.
        if (pane.text().find("Permission denied") != std::string::npos || pane.text().find("cannot") != std::string::npos)
            GTEST_SKIP() << "the build cannot be run as nobody here:\n" << pane.text();
        FAIL() << pane.text();
    }
    EXPECT_TRUE(pane.waitfor("Permission denied")) << pane.text();
    pane.keys({"B"});
    ASSERT_TRUE(pane.waitfor(" 74 records in Hebrew / Greek file.", 10000)) << pane.text();
    EXPECT_TRUE(pane.waitfor(" 41 records in Enochian file.")) << pane.text();
    ASSERT_TRUE(searchfor(pane, SearchBy::Word, "AB"));
    ASSERT_TRUE(pane.waitfor("Next")) << pane.text();
    EXPECT_TRUE(pane.waitfor("FATHER")) << pane.text();
    pane.keys({"S"});  // Show all
    EXPECT_TRUE(pane.waitfor("Show all: AB", 3000)) << pane.text();
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor("Next")) << pane.text();
    pane.keys({"D"});
    EXPECT_TRUE(pane.waitfor(Refusal, 6000)) << pane.text();
    EXPECT_EQ(files(), before);
}
