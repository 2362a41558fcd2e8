// The ready workspace with the Strong's dictionaries, in a real terminal:
// the main menu counts them, a search by value 26 finds a stored word, and
// Next walks through other words of the same value.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "e2e/E2eFiles.h"
#include "e2e/TmuxSession.h"

using numerika::e2e::TmuxSession;
using numerika::e2e::makeworkspace;
namespace fs = std::filesystem;

namespace {

const std::string Bin = NUMERIKA_BIN_DIR;

// The word of the record shown, once it differs from previous ("" after a
// time-out).
std::string nextword(const TmuxSession& pane, const std::string& previous) {
    for (int i = 0; i < 200; ++i) {
        std::smatch m;
        const std::string text = pane.text();
        if (std::regex_search(text, m, std::regex("Word: (\\S+)")) && m[1].str() != previous) return m[1].str();
        ::usleep(20000);
    }
    return "";
}

}  // namespace

TEST(LexiconEndToEnd, ValueSearchFindsAndWalksTheDictionaryWords) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    for (const char* program : {"mkworkspace", "nummain"})
        ASSERT_TRUE(fs::exists(Bin + "/" + program)) << program << " is not built";
    const fs::path dir = fs::temp_directory_path() / ("nk_lexicon_e2e_" + std::to_string(getpid()));
    ASSERT_TRUE(makeworkspace(Bin, dir, true));

    TmuxSession pane(TmuxSession::quote(Bin + "/nummain") + "; echo status=$?; exec sleep 60", dir.string());
    // 74 sample words and 14196 dictionary words.
    ASSERT_TRUE(pane.waitfor("14270 records in Hebrew / Greek file.")) << pane.text();
    pane.keys({"S"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"2"});
    ASSERT_TRUE(pane.waitfor("Value to search for (max 32767)? ")) << pane.text();
    pane.literal("26");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Display the next record")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Normal: 26 ")) << pane.text();
    EXPECT_EQ(pane.text().find("not found"), std::string::npos) << pane.text();

    std::set<std::string> words{nextword(pane, "")};
    std::string word = *words.begin();
    for (int step = 0; step < 4; ++step) {
        pane.keys({"N"});
        word = nextword(pane, word);
        ASSERT_FALSE(word.empty()) << pane.text();
        EXPECT_TRUE(pane.waitfor("Normal: 26 ")) << pane.text();
        EXPECT_TRUE(pane.waitfor("Location: ")) << pane.text();
        EXPECT_TRUE(words.insert(word).second) << word << " twice";
    }
    // A dictionary word among them, with its number as the location.
    EXPECT_TRUE(pane.waitfor("Location: H")) << pane.text();

    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"C"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"E"});
    ASSERT_TRUE(pane.waitfor("Press 'Y' to confirm exit.")) << pane.text();
    pane.keys({"Y"});
    EXPECT_TRUE(pane.waitfor("status=0")) << pane.text();
    fs::remove_all(dir);
}
