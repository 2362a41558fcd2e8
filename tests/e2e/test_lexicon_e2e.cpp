// The ready workspace with the Strong's dictionaries, in a real terminal:
// the main menu counts them, a search by value 26 finds a stored word, and
// Next walks through other words of the same value.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

// The word of the record shown once it differs from previous ("" after
// the time-out).
std::string nextword(const TmuxSession& pane, const std::string& previous) {
    std::string word;
    eventually([&] {
        std::smatch m;
        const std::string text = pane.text();
        if (!std::regex_search(text, m, std::regex("Word: (\\S+)")) || m[1].str() == previous) return false;
        word = m[1].str();
        return true;
    });
    return word;
}

}  // namespace

TEST(LexiconEndToEnd, ValueSearchFindsAndWalksTheDictionaryWords) {
    E2E_REQUIRE("mkworkspace", "nummain");
    const TestDir dir("lexicon_e2e");
    ASSERT_TRUE(makeworkspace(dir.path(), true));

    TmuxSession pane(nummain(), dir.path().string());
    // 74 sample words and 14196 dictionary words.
    ASSERT_TRUE(pane.waitfor("14270 records in Hebrew / Greek file.")) << pane.text();
    ASSERT_TRUE(searchfor(pane, SearchBy::Value, "26"));
    ASSERT_TRUE(pane.waitfor("Display the next record")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Normal: 26 ")) << pane.text();
    EXPECT_EQ(pane.text().find("not found"), std::string::npos) << pane.text();

    std::string word = nextword(pane, "");
    std::set<std::string> words{word};
    for (int step = 0; step < 4; ++step) {
        pane.keys({"N"});
        word = nextword(pane, word);
        ASSERT_FALSE(word.empty()) << pane.text();
        EXPECT_TRUE(pane.waitfor("Normal: 26 ")) << pane.text();
        EXPECT_TRUE(words.insert(word).second) << word << " twice";
    }
    // A dictionary word among them, its number as the location.
    EXPECT_TRUE(pane.waitfor("Location: H")) << pane.text();

    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"C"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}
