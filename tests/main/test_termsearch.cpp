// The special-index search without a screen: typed lines into terms, the
// value of a term, matching a field, the scan and the order of its matches.
#include <gtest/gtest.h>

#include "main/termsearch.h"
#include "records/IndexFiles.h"
#include "search/searchfixture.h"

namespace numerika {
namespace {

using test::makeword;
using Strings = std::vector<std::string>;

// A plus sign asks for more when it is the last thing on the line apart from blanks: "ABC +" gives
// the term "ABC" and sets more, while "A+B" stays one term. Blanks at the two ends of the line go,
// but a blank after a delimiter is kept, because " DEF" is then searched for with its blank.
TEST(SplitTermLine, DelimitersSplitBlanksStayAndAPlusAsksForMore) {
    const struct {
        std::string_view typed;
        Strings terms;
        bool more;
    } cases[] = {
        {"ABC, DEF", {"ABC", " DEF"}, false},  // the blank after the comma stays
        {"+", {}, true},
        {"  +  ", {}, true},
        {"ABC +", {"ABC"}, true},
        {"ABC, DEF+", {"ABC", " DEF"}, true},
        {"A+B", {"A+B"}, false},  // a plus sign inside a term is text
        {"A,,B;:C", {"A", "B", "C"}, false},  // runs of delimiters count as one
        {",A,", {"A"}, false},
        {"A\\B|C\"D", {"A", "B", "C", "D"}, false},
        {"  LIGHT  ", {"LIGHT"}, false},
        {"A, ,B", {"A", "B"}, false},  // a term of blanks has nothing to find
        {",;:", {}, false},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        const TermLine line = splittermline(c.typed);
        EXPECT_EQ(line.terms, c.terms) << '"' << c.typed << '"';
        EXPECT_EQ(line.more, c.more) << '"' << c.typed << '"';
    }
}

// No number and a number out of range are told apart: "abc" gives 0, which can be searched for,
// while "32768" gives nullopt. Rounding comes before the range check, so "32767.5" goes to the
// even 32768 and falls outside. "25e-1" is 2.5 and rounds to 2, and "1e" is 1 because an exponent
// without digits is not read.
TEST(TermValue, TheNumberAtTheStartRoundedHalfToEven) {
    const struct {
        std::string_view term;
        std::optional<std::int16_t> value;
    } cases[] = {
        {"12", 12},         {" 12", 12},        {"12abc", 12},     {"abc", 0},        {"", 0},
        {"-", 0},           {"+7", 7},          {"-90", -90},      {"2.5", 2},        {"3.5", 4},
        {"-2.5", -2},       {"1.5", 2},         {"0.5", 0},        {".5", 0},         {"4.", 4},
        {"1e2", 100},       {"1D2", 100},       {"1E+2x", 100},    {"25e-1", 2},      {"1e", 1},
        {"1 2", 1},         {"32767", 32767},   {"-32768", -32768}, {"32768", std::nullopt},
        {"-32769", std::nullopt}, {"32767.5", std::nullopt}, {"1e400", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(termvalue(c.term), c.value) << '"' << c.term << '"';
}

TEST(PrepareTerms, TextIsTrimmedAndCutToTheFieldAndValuesOutOfRangeMatchNothing) {
    // The first term ends in a blank, so the trim and the cut show separately: the word field has
    // room for all 11 characters and loses just the blank, while the location field cuts to 8.
    const Strings typed{"ABCDEFGHIJ ", "LONGLOCATION", std::string(40, 'W')};
    const auto location = prepareterms(typed, RecordField::Location);
    EXPECT_EQ(location[0].text, "ABCDEFGH");
    EXPECT_EQ(location[1].text, "LONGLOCA");
    const auto word = prepareterms(typed, RecordField::Word);
    EXPECT_EQ(word[0].text, "ABCDEFGHIJ");
    EXPECT_EQ(word[2].text, std::string(30, 'W'));

    // 40000 does not fit in 16 bits, yet its entry stays in the list, so the terms after it keep
    // their positions. "x" has no number and becomes 0, which is a value that can match.
    const auto values = prepareterms(Strings{"40000", " 12", "x"}, RecordField::Value1);
    EXPECT_FALSE(values[0].matchable);
    EXPECT_EQ(values[1].value, 12);
    EXPECT_EQ(values[2].value, 0);
}

// The result is the position of the term in the list, from 0, or -1 for no match. List order
// decides, not the place in the text: for "LIGHT AND DARK" the terms DARK, LIGHT give 0 for DARK,
// although LIGHT stands first. " DARK" fails on "DARK NIGHT" because no blank comes before it, so
// " NIGHT" wins with 1. "40.4" is rounded to 40 before it is compared.
TEST(FirstMatch, AnywhereInTheFullFieldCaseSensitiveFirstTermWins) {
    const auto terms = [](Strings t, RecordField field) { return prepareterms(t, field); };
    const struct {
        WordRecord record;
        RecordField field;
        Strings terms;
        int match;
    } cases[] = {
        {makeword("Abc", "", 1), RecordField::Word, {"A"}, 0},
        {makeword("bAd", "", 1), RecordField::Word, {"A"}, 0},
        {makeword("bad", "", 1), RecordField::Word, {"A"}, -1},  // small a only
        {makeword("\x04" "ABC", "", 1), RecordField::Word, {"\x04"}, 0},  // the deleted mark is part of the word
        {makeword("\x04" "ABC", "", 1), RecordField::Word, {"ABC"}, 0},
        {makeword("X", "DARK NIGHT", 1), RecordField::Meaning, {" DARK", " NIGHT"}, 1},  // a blank before it
        {makeword("X", "LIGHT AND DARK", 1), RecordField::Meaning, {"LIGHT", "DARK"}, 0},
        {makeword("X", "LIGHT AND DARK", 1), RecordField::Meaning, {"DARK", "LIGHT"}, 0},
        {makeword("X", "", 1, 0, 0, 0, 0, "AB"), RecordField::Location, {"B"}, 0},
        {makeword("X", "", 1, 0, 0, 0, 0, "AB"), RecordField::Meaning, {"B"}, -1},
        {makeword("X", "", 2, 10, 20, 30, 40), RecordField::Value3, {"20", "30"}, 1},
        {makeword("X", "", 2, 10, 20, 30, 40), RecordField::Value4, {"40.4"}, 0},
        {makeword("X", "", 1, -5), RecordField::Value1, {"-5"}, 0},
        {makeword("X", "", 1), RecordField::Value2, {"0"}, 0},
        {makeword("X", "", 1), RecordField::Value2, {"70000"}, -1},  // out of range: nothing
    };
    for (const auto& c : cases) {
        // Terms must be prepared for the same field they are matched against, since the field
        // decides whether a term is cut as text or turned into a number.
        const auto prepared = terms(c.terms, c.field);
        EXPECT_EQ(firstmatch(c.record, c.field, prepared), c.match)
            << c.record.wordtext() << " / " << c.record.meaningtext() << " field " << fieldcode(c.field);
    }
}

TEST(SortMatches, ByTheFirstTenCharactersOfTheMatchingTermThenRecordNumber) {
    // The last two terms differ only in their eleventh character, so both sort as ABCDEFGHIJ.
    // Their records 3, 5 and 7 therefore come out in number order, although 5 matched one term and
    // 3 and 7 the other.
    const auto text = prepareterms(Strings{"LIGHT", "DARK", "ABCDEFGHIJK", "ABCDEFGHIJL"}, RecordField::Meaning);
    // Each pair is a record number and the position of its matching term in the prepared list.
    const std::vector<SpecialMatch> matches{{1, 0}, {2, 1}, {3, 3}, {4, 0}, {5, 2}, {6, 1}, {7, 3}};
    EXPECT_EQ(sortmatches(matches, text, RecordField::Meaning), (std::vector<std::int16_t>{3, 5, 7, 2, 6, 1, 4}));

    // Value terms sort as signed numbers: -3 brings records 2 and 4, then 0 brings 3, then 10
    // brings 1 and 5.
    const auto values = prepareterms(Strings{"10", "-3", "0"}, RecordField::Value1);
    const std::vector<SpecialMatch> byvalue{{1, 0}, {2, 1}, {3, 2}, {4, 1}, {5, 0}};
    EXPECT_EQ(sortmatches(byvalue, values, RecordField::Value1), (std::vector<std::int16_t>{2, 4, 3, 1, 5}));
    EXPECT_TRUE(sortmatches({}, values, RecordField::Value1).empty());
}

// The fixture supplies path() and writedata(). The number given to writedata picks the file: these
// tests open numerika.dat after 1 and numcalls.dat after 2.
class ScanSpecial : public test::SearchDirTest {};

TEST_F(ScanSpecial, EveryRecordOnceInRecordOrderWithProgressAtTheGivenRate) {
    std::vector<WordRecord> records;
    // ZAP holds both search terms and NONE holds neither, so every third record matches twice
    // over. It must still be listed once, under term 0, which makes 333 matches out of 1000.
    for (int i = 1; i <= 1000; ++i) records.push_back(makeword(i % 3 == 0 ? "ZAP" : "NONE", "", 1));
    writedata(1, records);
    OpenDataFile data;
    ASSERT_EQ(data.open(path("numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    const auto terms = prepareterms(Strings{"Z", "A"}, RecordField::Word);
    // The callback receives the records searched and the matches found so far; the last argument
    // is the number of records between two calls.
    const SpecialScan scan = scanspecial(data, 1000, RecordField::Word, terms,
                                         [&](std::int64_t s, std::int64_t f) { calls.emplace_back(s, f); }, 256);
    EXPECT_EQ(scan.status, FileStatus::Ok);
    EXPECT_EQ(scan.searched, 1000);
    ASSERT_EQ(scan.matches.size(), 333u);
    EXPECT_EQ(scan.matches[0].recordnumber, 3);
    EXPECT_EQ(scan.matches[0].term, 0);
    EXPECT_EQ(scan.matches.back().recordnumber, 999);
    // A call comes after each 256 records and once more at the end, though 1000 is no multiple of
    // 256. The matches are the whole thirds: 256 / 3 gives 85, 512 / 3 gives 170.
    const std::vector<std::pair<std::int64_t, std::int64_t>> want{{256, 85}, {512, 170}, {768, 256}, {1000, 333}};
    EXPECT_EQ(calls, want);
}

TEST_F(ScanSpecial, MoreThanFourThousandMatchesAreAllCollected) {
    // All records carry the same value, so the sort has nothing but the record numbers to go by
    // and must return 1 to 5000 in order.
    writedata(2, std::vector<WordRecord>(5000, makeword("A", "", 2, 7)));
    OpenDataFile data;
    ASSERT_EQ(data.open(path("numcalls.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    const auto terms = prepareterms(Strings{"7"}, RecordField::Value1);
    const SpecialScan scan = scanspecial(data, 5000, RecordField::Value1, terms);
    EXPECT_EQ(scan.matches.size(), 5000u);
    const auto sorted = sortmatches(scan.matches, terms, RecordField::Value1);
    EXPECT_EQ(sorted.front(), 1);
    EXPECT_EQ(sorted.back(), 5000);
}

TEST_F(ScanSpecial, AReadThatFailsEndsTheScanAndSaysWhere) {
    writedata(1, {makeword("A", "", 1), makeword("A", "", 1)});
    OpenDataFile data;
    ASSERT_EQ(data.open(path("numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    const auto terms = prepareterms(Strings{"A"}, RecordField::Word);
    // The scan goes by the count it is given, not by the length of the file. Records 1 and 2 are
    // read and matched, and the read of record 3 fails. The two matches are still returned, so a
    // caller has to look at the status to know that the list is incomplete.
    const SpecialScan scan = scanspecial(data, 3, RecordField::Word, terms);  // one more than the file holds
    EXPECT_EQ(scan.status, FileStatus::NoSuchRecord);
    EXPECT_EQ(scan.searched, 2);
    EXPECT_EQ(scan.matches.size(), 2u);
}

}  // namespace
}  // namespace numerika
