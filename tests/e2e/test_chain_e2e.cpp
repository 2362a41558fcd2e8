// The program chain in a real terminal (tmux, 80 x 25): the start command on
// a fresh clone reaches the main menu with the sample counts; "7. Sort all
// files" runs numsort and comes back to a fresh main menu; an invalid
// "sortopts.dat" goes through the title program back to nummain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

const char* const Indexes[] = {"hword.idx", "hsng.idx",   "hfin.idx", "ewords.idx", "emn.idx",
                               "eas.idx",   "eoctal.idx", "egeo.idx", "ehse.idx"};

// A workspace made by mkworkspace whose ProgramPath is a directory of its
// own holding links to the programs: a ProgramPath naming another
// directory still starts the programs found there.
class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        E2E_REQUIRE("mkworkspace", "numerika", "nummain", "numsort");
        linkprograms(root_ / "prog");
        ASSERT_TRUE(makeworkspace(workspace()));
        writesettings(workspace(), (root_ / "prog").string());
    }
    fs::path workspace() const { return root_ / "workspace"; }

    const TestDir root_{"chain_e2e"};
};

}  // namespace

TEST_F(ChainTest, SortAllFilesRunsNumsortAndReturnsToAFreshMainMenu) {
    std::string built[9];
    for (int k = 0; k < 9; ++k) built[k] = readfile(workspace() / Indexes[k]);
    writefile(workspace() / "hword.idx", std::string(6, '\x01'));  // out of step: must come back whole
    fs::remove(workspace() / "egeo.idx");

    TmuxSession pane(nummain(), workspace().string());
    ASSERT_TRUE(pane.waitfor(" 74 records in Hebrew / Greek file.")) << pane.text();
    pane.keys({"F"});
    ASSERT_TRUE(pane.waitfor("7. Sort all files")) << pane.text();
    pane.keys({"7"});
    ASSERT_TRUE(pane.waitfor("Rebuild Indexes")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Size of string sort array:")) << pane.text();
    // After the 4-second wait and the passes numsort starts nummain again.
    ASSERT_TRUE(pane.waitfor(" Main Menu ", 15000)) << pane.text();
    EXPECT_TRUE(pane.waitfor(" 41 records in Enochian file.")) << pane.text();
    EXPECT_EQ(pane.text().find("Rebuild Indexes"), std::string::npos) << pane.text();

    EXPECT_EQ(readfile((workspace() / "sortopts.dat")), "7\r\n");
    for (int k = 0; k < 9; ++k) EXPECT_EQ(readfile(workspace() / Indexes[k]), built[k]) << Indexes[k];

    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}

TEST_F(ChainTest, InvalidSortOptionGoesThroughTheTitleBackToNummain) {
    writefile(workspace() / "sortopts.dat", "9\r\n");
    const std::string before = readfile(workspace() / "hword.idx");

    TmuxSession pane(reporting(TmuxSession::quote((root_ / "prog" / "numsort").string())), workspace().string());
    ASSERT_TRUE(pane.waitfor("Analysis and Data Base")) << pane.text();  // the title program's box
    ASSERT_TRUE(pane.waitfor(" Main Menu ", 10000)) << pane.text();
    EXPECT_TRUE(pane.waitfor(" 74 records in Hebrew / Greek file.")) << pane.text();
    EXPECT_EQ(readfile(workspace() / "hword.idx"), before);

    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}

// The README's start command on a clone of the committed tree: it builds,
// makes workspace/ from the shipped files and starts the title program,
// which hands over to the main menu with the counts of the sample words
// and the Strong's dictionaries (which the package list installs). The
// clone is built in full (about a minute of a many-core machine);
// NUMERIKA_SKIP_FRESH_CLONE=1 leaves this test out of a quick run.
TEST(StartEndToEnd, StartCommandOnAFreshCloneReachesTheMainMenu) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(fs::path(SourceDir) / ".git")) GTEST_SKIP() << "the source tree is not a git repository";
    if (const char* skip = std::getenv("NUMERIKA_SKIP_FRESH_CLONE"); skip && std::string(skip) == "1")
        GTEST_SKIP() << "NUMERIKA_SKIP_FRESH_CLONE=1";
    const TestDir root("start_e2e");
    const fs::path clone = root / "clone";
    ASSERT_TRUE(run("git clone -q " + TmuxSession::quote(SourceDir) + " " + TmuxSession::quote(clone.string())));

    // The build's output scrolls by in the pane until the title program
    // takes the screen over.
    TmuxSession pane(reporting(TmuxSession::quote((clone / "scripts" / "start").string())), clone.string());
    // The first start builds everything, which takes a while.
    ASSERT_TRUE(pane.waitfor("Analysis and Data Base", 240000)) << pane.text();
    ASSERT_TRUE(pane.waitfor(" Main Menu ", 10000)) << pane.text();
    // 74 sample words and 14196 dictionary words.
    EXPECT_TRUE(pane.waitfor(" 14270 records in Hebrew / Greek file.")) << pane.text();
    EXPECT_TRUE(pane.waitfor(" 41 records in Enochian file.")) << pane.text();
    EXPECT_TRUE(fs::exists(clone / "workspace" / "hword.idx"));
    EXPECT_EQ(readfile(clone / "workspace" / "numerika.set").find((clone / "build" / "bin").string()), 0u);

    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}
