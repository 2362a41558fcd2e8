// nummain in a real terminal (tmux, 80 x 25) on a fresh workspace: the main
// menu with its counts, a word added through the analyse screen, the count
// risen, a data-file pack, the exit question, and the terminal handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/E2e.h"

using namespace numerika::e2e;

TEST(NumMainEndToEnd, AddAWordPackAndExit) {
    E2E_REQUIRE("nummain");
    const TestDir dir("nummain_e2e");
    freshworkspace(dir.path());

    TmuxSession s(reporting(TmuxSession::quote(program("nummain")), true), dir.path().string());
    ASSERT_TRUE(s.waitfor(" 0 records in Hebrew / Greek file.")) << s.text();
    EXPECT_TRUE(s.waitfor(" 0 records in Enochian file.")) << s.text();
    EXPECT_TRUE(s.waitfor("Analyse words and add to data base"));

    // Analyse and add: Hebrew MLK with a meaning, a location and a comment.
    s.keys({"a"});
    ASSERT_TRUE(s.waitfor("Current language: Hebrew")) << s.text();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Word to analyse:")) << s.text();
    s.literal("MLK");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Normal value: 90    Value with final letters: 570")) << s.text();
    s.keys({"y"});
    ASSERT_TRUE(s.waitfor("Word's meaning:")) << s.text();
    s.literal("king");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Location annotation:")) << s.text();
    s.literal("tor\xe2\x8c\x82");  // the house, code 127, is text like any other
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Comments:   (press Escape to end)")) << s.text();
    s.literal("ruler of the land");
    ASSERT_TRUE(s.waitfor("ruler of the land")) << s.text();
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitfor("Retain current setting")) << s.text();  // the language bar again
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitfor(" 1 records in Hebrew / Greek file.")) << s.text();
    EXPECT_EQ(fs::file_size(dir / "numerika.dat"), 84u);
    EXPECT_EQ(fs::file_size(dir / "comment.dat"), 76u);
    EXPECT_EQ(readfile(dir / "numerika.dat").substr(70, 8), "TOR\x7f    ");  // the location field

    // Pack the Hebrew/Greek file: nothing is marked, so the word stays.
    s.keys({"f"});
    ASSERT_TRUE(s.waitfor("File Maintenance Menu")) << s.text();
    s.keys({"1"});
    s.keys({"0"});
    ASSERT_TRUE(s.waitfor(" 1 records in Hebrew / Greek file.")) << s.text();
    EXPECT_EQ(fs::file_size(dir / "numerika.dat"), 84u);
    EXPECT_FALSE(fs::exists(dir / "numerika.new"));

    // The exit question: an arrow key goes back, Y ends.
    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Left"});
    ASSERT_TRUE(s.waitfor("Exit to DOS")) << s.text();
    EXPECT_EQ(s.text().find("Press 'Y' to confirm exit."), std::string::npos);
    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Y"});
    ASSERT_TRUE(s.waitfor("status=0")) << s.text();
    expectrestored(s);
}
