// Special indexes in a real terminal (tmux at 80 x 25) on the ready
// workspace: one built on the meanings GOD and KING, browsed, saved under a
// name; the Search menu left; the index loaded again with item B and listed
// with "Show all".
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/E2e.h"

using namespace numerika::e2e;

using SpecialIndexEndToEnd = NummainTest;

TEST_F(SpecialIndexEndToEnd, BuildBrowseSaveLeaveLoadAndShowAll) {
    const TmuxSession& pane = session();
    pane.keys({"S"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"A"});
    ASSERT_TRUE(pane.waitfor("B U I L D   S P E C I A L   I N D E X")) << pane.text();
    ASSERT_TRUE(pane.waitfor(" Which Data File? ")) << pane.text();
    pane.keys({"H"});
    ASSERT_TRUE(pane.waitfor(" Build Index On: ")) << pane.text();
    pane.keys({"2"});
    ASSERT_TRUE(pane.waitfor("File: Hebrew / Greek      Field: Meaning")) << pane.text();
    ASSERT_TRUE(pane.waitfor("Put a plus sign at the end of the line to enter more.")) << pane.text();
    pane.literal("GOD,KING");
    pane.keys({"Enter"});

    // GOD first (AL, ALHIM, ThEOS in record order), then KING and KINGDOM.
    ASSERT_TRUE(pane.waitfor("Index: Special    Length: 5 ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Word: AL ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Display the next record")) << pane.text();
    EXPECT_TRUE(fs::exists(dir / "temp.idx"));
    pane.keys({"N"});
    EXPECT_TRUE(pane.waitfor("Word: ALHIM ")) << pane.text();
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor("Save this index?")) << pane.text();
    pane.keys({"Y"});
    ASSERT_TRUE(pane.waitfor("Name for index: ")) << pane.text();
    pane.literal("GODKING");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor(" Which Data File? ")) << pane.text();
    EXPECT_FALSE(fs::exists(dir / "temp.idx"));
    const std::string saved = readfile(dir / "GODKING.spl");
    ASSERT_EQ(saved.size(), 12u);  // five entries and the signature
    EXPECT_EQ(static_cast<unsigned char>(saved[10]) | (static_cast<unsigned char>(saved[11]) << 8), 258);

    // Leave the build and the Search menu, then load the index again.
    pane.keys({"R"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"C"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"S"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"B"});
    ASSERT_TRUE(pane.waitfor(" Select Index To Use ")) << pane.text();
    EXPECT_TRUE(pane.waitfor(" GODKING.spl ")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Index: Special    Length: 5 ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Word: AL ")) << pane.text();

    // Show all: every entry, GOD first, each word with its meaning.
    pane.keys({"S"});
    ASSERT_TRUE(pane.waitfor("End of matching records.")) << pane.text();
    const std::string listing = pane.text();
    const std::vector<std::string> order{"AL ", "ALHIM ", "ThEOS ", "MLK ", "MLKVTh "};
    std::size_t at = 0;
    for (const std::string& w : order) {
        const std::size_t next = listing.find("\n\u2551 " + w, at);
        ASSERT_NE(next, std::string::npos) << w << " in\n" << listing;
        at = next + 1;
    }
    EXPECT_NE(listing.find("KINGDOM"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\u00B7"), std::string::npos) << "the leader's dots\n" << listing;
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor("Display the next record")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Word: AL ")) << pane.text();
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"C"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}
