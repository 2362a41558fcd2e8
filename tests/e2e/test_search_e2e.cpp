// The Search screen in a real terminal (tmux at 80 x 25) on the ready
// workspace: a value found through the Search menu, the next record by
// "Next", its meaning edited, the Search menu left, and the same record
// found again by its word showing the new meaning, which is also in the
// data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

// The first match of pattern's group 1 in the pane's text, or "".
std::string field(const TmuxSession& pane, const std::string& pattern) {
    std::smatch m;
    const std::string text = pane.text();
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : "";
}

}  // namespace

using SearchEndToEnd = NummainTest;

TEST_F(SearchEndToEnd, FindBrowseEditMeaningLeaveAndFindAgain) {
    const TmuxSession& pane = session();
    // ADM: 1 + 4 + 40.
    ASSERT_TRUE(searchfor(pane, SearchBy::Value, "45"));
    ASSERT_TRUE(pane.waitfor("Word: ADM ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Index: Hebrew normal values.")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Normal: 45     With final values: 605")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Display the next record")) << pane.text();
    EXPECT_EQ(pane.text().find("not found"), std::string::npos) << pane.text();

    // Next: the record after ADM in the order of the values.
    pane.keys({"N"});
    ASSERT_TRUE(pane.waitfor("Record #:")) << pane.text();
    std::string word;
    for (int i = 0; i < 100 && (word.empty() || word == "ADM"); ++i) {
        word = field(pane, "Word: (\\S+)");
        if (word == "ADM") ::usleep(20000);
    }
    ASSERT_FALSE(word.empty());
    ASSERT_NE(word, "ADM") << pane.text();
    const std::string value = field(pane, "Normal: (-?\\d+)");
    ASSERT_FALSE(value.empty()) << pane.text();
    EXPECT_GE(std::stoi(value), 45);

    // Edit, Meaning: the old one cleared, the new one typed in small letters.
    pane.keys({"E"});
    ASSERT_TRUE(pane.waitfor("Modify the Word field")) << pane.text();
    pane.keys({"M"});
    ASSERT_TRUE(pane.waitfor("New meaning (max 30 chars.): ")) << pane.text();
    pane.keys({"C-y"});
    pane.literal("found again");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Meaning: FOUND AGAIN")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Record modified.")) << pane.text();
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor("Display the next record")) << pane.text();
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"C"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();

    // Search again, by the word of the edited record (its value may be shared).
    ASSERT_TRUE(opensearch(pane, SearchBy::Word));
    pane.literal(word.substr(0, 1));
    ASSERT_TRUE(pane.waitfor("Word to search for (max 30 chars):? " + word.substr(0, 1))) << pane.text();
    // The cursor stands where the next character goes (tmux counts from 0).
    EXPECT_EQ(pane.query("#{cursor_flag} #{cursor_y} #{cursor_x}"), "1 21 39");
    pane.literal(word.substr(1));
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Word: " + word + " ")) << pane.text();
    EXPECT_EQ(pane.query("#{cursor_flag}"), "0");
    EXPECT_TRUE(pane.waitfor("Index: Hebrew words.")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Normal: " + value + " ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Meaning: FOUND AGAIN")) << pane.text();
    EXPECT_NE(readfile(dir / "numerika.dat").find("FOUND AGAIN" + std::string(19, ' ')), std::string::npos);

    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"C"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}
