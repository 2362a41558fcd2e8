// Words typed as they are written, in a real terminal (tmux at 80 x 25) on
// the ready workspace: Hebrew letters sent as UTF-8 show their
// transliteration and values before Enter, the units that counted nothing
// show on row 23, a native word is found by the Search screen, and every
// sample word typed in Latin letters gives the Analyse screen of old.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e/E2e.h"
#include "e2e/TmuxSession.h"

using numerika::e2e::TmuxSession;
using numerika::e2e::makeworkspace;
using numerika::e2e::SearchBy;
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

// Values of some samples, worked out by hand from the letter tables:
// Hebrew normal and final, Greek, Enochian Aurum Solis, base-8, Greek and
// Hebrew equivalents.
const std::map<std::string, std::vector<int>> KnownValues{
    {"H|IHVH", {26, 0}},        {"H|MLK", {90, 570}},          {"H|MIM", {90, 650}},
    {"G|LOGOS", {373}},         {"G|IAO", {81}},               {"G|IEtSOUS", {888}},
    {"E|OL", {90, 160, 100, 100}}, {"E|IAD", {19, 26, 15, 15}}, {"E|MADRIAX", {173, 296, 216, 346}}};

// Rows 9..11 inside the frame after Enter, any values: the labels at their
// columns (a value is a blank or minus and digits, then a blank).
const std::regex Blank78(" {78}");
const std::regex HebrewRows[3]{std::regex(" Normal value:[ -][0-9]+    Value with final letters:[ -][0-9]+ +"),
                               Blank78, Blank78};
const std::regex GreekRows[3]{std::regex(" Value:[ -][0-9]+ +"), Blank78, Blank78};
const std::regex EnochianRows[3]{std::regex(" Aurum Solis:[ -][0-9]+ +(?=.{55}$)Base-8:[ -][0-9]+ +"),
                                 std::regex(" Greek Equivalents:  [ -][0-9]+ +"),
                                 std::regex(" {23}Hebrew equivalents:[ -][0-9]+ +")};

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
        ASSERT_TRUE(makeworkspace(dir_));
    }

    const numerika::e2e::TestDir temp_{"native-e2e"};
    const fs::path dir_ = temp_ / "db";
};

TEST_F(NativeEndToEnd, HebrewTypedInUtf8ShowsItsTransliterationAndValuesBeforeEnter) {
    TmuxSession pane(TmuxSession::quote(Bin + "/nummain") + "; echo status=$?; exec sleep 60", dir_.string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    ASSERT_TRUE(numerika::e2e::openanalyse(pane));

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
    ASSERT_TRUE(numerika::e2e::leaveanalyse(pane));

    // The same letters at "Word to search for" find the stored word.
    ASSERT_TRUE(numerika::e2e::opensearch(pane, SearchBy::Word));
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

        const auto known = KnownValues.find(std::string(1, s.language) + "|" + s.word);
        if (known != KnownValues.end()) {
            const std::vector<int>& v = known->second;
            std::vector<std::string> rows;  // 9, 10, 11 as the screen shows them after Enter
            if (s.language == 'H')
                rows = {placed({{3, "Normal value:" + dn(v[0]) + "   Value with final letters:" + dn(v[1])}}),
                        placed({}), placed({})};
            else if (s.language == 'G')
                rows = {placed({{3, "Value:" + dn(v[0])}}), placed({}), placed({})};
            else
                rows = {placed({{3, "Aurum Solis:" + dn(v[0])}, {25, "Base-8:" + dn(v[1])}}),
                        placed({{3, "Greek Equivalents:  " + dn(v[2])}}),
                        placed({{25, "Hebrew equivalents:" + dn(v[3])}})};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(inside(pane, 9 + i), rows[static_cast<std::size_t>(i)]) << "row " << 9 + i;
        }
        // Every word: its value rows, each value where the screen puts it.
        const auto& shape = s.language == 'H' ? HebrewRows : s.language == 'G' ? GreekRows : EnochianRows;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(std::regex_match(inside(pane, 9 + i), shape[static_cast<std::size_t>(i)]))
                << "row " << 9 + i << ": " << inside(pane, 9 + i);
        EXPECT_EQ(inside(pane, 7), placed({{3, "Word to analyse: "}, {21, s.word}}));
        EXPECT_EQ(trimmed(inside(pane, 23)), "Save this word to the disk file");
        EXPECT_EQ(inside(pane, 24), placed({}));
        pane.keys({"n"});
    }
    ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
}

}  // namespace
