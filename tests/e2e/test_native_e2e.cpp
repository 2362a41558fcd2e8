// Words typed as they are written, in a real terminal (tmux at 80 x 25) on
// the ready workspace: Hebrew letters sent as UTF-8 show their
// transliteration and values before Enter, the units that counted nothing
// show on row 23, a native word is found by the Search screen, and every
// sample word typed in Latin letters gives the Analyse screen of old.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/Analyse.h"
#include "e2e/E2e.h"
#include "e2e/TmuxSession.h"

using numerika::e2e::TmuxSession;
using numerika::e2e::makeworkspace;
namespace fs = std::filesystem;

namespace {

const std::string Bin = NUMERIKA_BIN_DIR;
const std::string Frame = "\xE2\x95\x91";  // the double vertical line

// Columns 2..79 of a screen row between the frame's two lines, or the
// whole row when it has no frame.
std::string inside(const TmuxSession& pane, int row) {
    const auto lines = pane.lines();
    if (row < 1 || static_cast<std::size_t>(row) > lines.size()) return "";
    std::string line = lines[static_cast<std::size_t>(row - 1)];
    if (line.starts_with(Frame) && line.ends_with(Frame)) line = line.substr(3, line.size() - 6);
    return line;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Texts at columns (2..79) of a row, blanks elsewhere: 78 characters.
std::string placed(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string row(78, ' ');
    for (const auto& [col, text] : parts) row.replace(static_cast<std::size_t>(col - 2), text.size(), text);
    return row;
}

std::string dn(int v) { return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " "; }

struct Sample {
    char language;  // H, G or E
    std::string word;
};

std::vector<Sample> samplewords() {
    std::ifstream in(std::string(NUMERIKA_SOURCE_DIR) + "/data/words.txt");
    std::vector<Sample> out;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 3 || line[1] != '|' || std::string("HGE").find(line[0]) == std::string::npos) continue;
        out.push_back(Sample{line[0], line.substr(2, line.find('|', 2) - 2)});
    }
    return out;
}

class NativeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        for (const char* program : {"mkworkspace", "nummain"})
            ASSERT_TRUE(fs::exists(Bin + "/" + program)) << program << " is not built";
        dir_ = fs::temp_directory_path() / ("nk_native_e2e_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(makeworkspace(dir_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(NativeEndToEnd, HebrewTypedInUtf8ShowsItsTransliterationAndValuesBeforeEnter) {
    TmuxSession pane(TmuxSession::quote(Bin + "/nummain") + "; echo status=$?; exec sleep 60", dir_.string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"a"});
    ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Word to analyse:")) << pane.text();

    pane.literal("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // shin lamed vav final mem
    ASSERT_TRUE(pane.waitfor("Sh 300  L 30  V 6  M 40")) << pane.text();
    EXPECT_EQ(inside(pane, 7), placed({{3, "Word to analyse: "}, {21, "ShLVM"}}));
    EXPECT_EQ(inside(pane, 9), placed({{3, "Normal value: 376    Value with final letters: 936 "}}));

    for (int i = 0; i < 5; ++i) pane.keys({"BSpace"});
    pane.literal("ShaLoM");
    ASSERT_TRUE(pane.waitfor("Sh 300  M 40   not counted: \"a\" \"Lo\"")) << pane.text();
    EXPECT_EQ(inside(pane, 9), placed({{3, "Normal value: 340    Value with final letters: 900 "}}));

    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Save this word to the disk file")) << pane.text();
    EXPECT_EQ(pane.text().find("not counted"), std::string::npos) << pane.text();
    pane.keys({"n"});
    ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();

    // The same letters at "Word to search for" find the stored word.
    pane.keys({"S"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"1"});
    ASSERT_TRUE(pane.waitfor("Word to search for (max 30 chars):? ")) << pane.text();
    pane.literal("\xD7\x90\xD7\x9C\xD7\x94\xD7\x99\xD7\x9D");  // alef lamed he yod final mem
    ASSERT_TRUE(pane.waitfor("? ALHIM")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Word: ALHIM ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Normal: 86     With final values: 646")) << pane.text();
    EXPECT_EQ(pane.text().find("not found"), std::string::npos) << pane.text();
}

TEST_F(NativeEndToEnd, EverySampleWordTypedInLatinLettersGivesTheScreenOfOld) {
    const std::vector<Sample> samples = samplewords();
    ASSERT_GT(samples.size(), 100u);
    TmuxSession pane(TmuxSession::quote(Bin + "/nummain") + "; echo status=$?; exec sleep 60", dir_.string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"a"});
    char language = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(1, s.language) + " " + s.word);
        ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
        pane.keys({s.language == language ? "Enter" : std::string(1, s.language)});  // No chng, or the language
        language = s.language;
        ASSERT_TRUE(pane.waitfor("Word to analyse:")) << pane.text();
        pane.literal(s.word);
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.waitfor("Save this word to the disk file")) << pane.text();

        numerika::WordRecord r;
        r.language = s.language == 'H' ? 1 : s.language == 'E' ? 2 : 3;
        r.setword(s.word);
        numerika::analyseword(r);
        std::vector<std::string> rows;  // 9, 10, 11 as the screen shows them after Enter
        if (s.language == 'H') {
            rows = {placed({{3, "Normal value:" + dn(r.value1) + "   Value with final letters:" + dn(r.value2)}}),
                    placed({}), placed({})};
        } else if (s.language == 'G') {
            rows = {placed({{3, "Value:" + dn(r.value1)}}), placed({}), placed({})};
        } else {
            rows = {placed({{3, "Aurum Solis:" + dn(r.value1)}, {25, "Base-8:" + dn(r.value2)}}),
                    placed({{3, "Greek Equivalents:  " + dn(r.value3)}}),
                    placed({{25, "Hebrew equivalents:" + dn(r.value4)}})};
        }
        EXPECT_EQ(inside(pane, 7), placed({{3, "Word to analyse: "}, {21, s.word}}));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(inside(pane, 9 + i), rows[static_cast<std::size_t>(i)]) << "row " << 9 + i;
        EXPECT_EQ(trimmed(inside(pane, 23)), "Save this word to the disk file");
        EXPECT_EQ(inside(pane, 24), placed({}));
        pane.keys({"n"});
    }
    ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
}

}  // namespace
