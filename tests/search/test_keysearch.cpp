// The key search over real index and data files: the bisection with its
// repeat stop and nearest record, equal keys, text rules, the entry count
// rule and damaged indexes.
#include <gtest/gtest.h>

#include "search/KeyCompare.h"
#include "search/KeySearch.h"
#include "platform/ScriptedConsole.h"
#include "records/IndexCursor.h"
#include "search/searchfixture.h"

namespace numerika {
namespace {

using test::makeword;

class KeySearch : public test::SearchDirTest {
protected:
    // Opens the data file of standard index n and the index, count by rule.
    void open(int n, EntryCountRule rule = EntryCountRule::IndexEntries) {
        ASSERT_EQ(opendatafile(console, settings(), cursor, standardindex(n)->datafile), FileStatus::Ok);
        ASSERT_EQ(openindexfile(console, settings(), cursor, n), FileStatus::Ok);
        setentrycount(cursor, rule);
    }
    // Hebrew records with these normal values, in record order.
    static std::vector<WordRecord> values(std::initializer_list<int> v) {
        std::vector<WordRecord> out;
        for (int x : v) out.push_back(makeword("W" + std::to_string(x), "", 1, x));
        return out;
    }
    static std::vector<WordRecord> words(std::initializer_list<std::string_view> w) {
        std::vector<WordRecord> out;
        for (auto x : w) out.push_back(makeword(x, "", 1));
        return out;
    }

    ScriptedConsole console;
    IndexCursor cursor;
};

TEST(SearchMidpoint, RoundsHalfToEvenAndNeverBelowOne) {
    const struct {
        int low, high, mid;
    } cases[] = {{0, 5, 2}, {2, 5, 4}, {0, 9, 4}, {3, 4, 4}, {2, 3, 2}, {0, 1, 1}, {0, 0, 1}, {4, 4, 4}};
    for (const auto& c : cases) EXPECT_EQ(searchmidpoint(c.low, c.high), c.mid) << c.low << ".." << c.high;
}

TEST(CompareKey, TextIgnoresTrailingBlanksIsCaseSensitiveAndPrefixIsSmaller) {
    const WordRecord ab = makeword("AB", "LIGHT", 1, 90, -5);
    const struct {
        RecordField keytype;
        std::string_view text;
        int value;
        int exact, prefix;
    } cases[] = {
        {RecordField::Word, "AB", 0, 0, 0},
        {RecordField::Word, "AB                            ", 0, 0, 0},
        {RecordField::Word, "A", 0, 1, 0},       // the word is longer: greater, but it begins with A
        {RecordField::Word, "ABA", 0, -1, -1},   // a proper prefix is smaller
        {RecordField::Word, "Ab", 0, -1, -1},    // 'B' (66) below 'b' (98)
        {RecordField::Word, "AA", 0, 1, 1},
        {RecordField::Word, "", 0, 1, 0},
        {RecordField::Word, "\x04" "AB", 0, 1, 1},  // the deleted mark sorts first
        {RecordField::Meaning, "LIGHT", 0, 0, 0},
        {RecordField::Meaning, "LIG", 0, 1, 0},
        {RecordField::Meaning, "light", 0, -1, -1},
        {RecordField::Value1, "", 90, 0, 0},
        {RecordField::Value1, "", 91, -1, -1},
        {RecordField::Value2, "", -6, 1, 1},
        {RecordField::Value3, "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comparekey(ab, c.keytype, c.text, c.value), c.exact) << fieldcode(c.keytype) << " '" << c.text << "'";
        EXPECT_EQ(comparekeyprefix(ab, c.keytype, c.text, c.value), c.prefix) << fieldcode(c.keytype) << " '" << c.text << "'";
    }
    // Unsigned codes: a code above 127 is greater than any ASCII letter.
    EXPECT_EQ(comparekey(makeword("\x80", "", 1), RecordField::Word, "Z", 0), 1);
}

TEST_F(KeySearch, WorkedExampleOverTheValuesTenToFifty) {
    writeindexed(2, values({30, 10, 50, 20, 40}));
    open(2);
    ASSERT_EQ(cursor.count, 5);
    const struct {
        int key, value, position, found, probes;
    } cases[] = {
        {35, 40, 4, 0, 4},  // probes 2, 4, 3, 4, then 4 again without a read
        {60, 40, 4, 0, 3},  // probes 2, 4, 4, a look at 5: the last probe shown, not entry 5
        {5, 10, 1, 0, 2},   // probes 2, 1, 1
        {30, 30, 3, 1, 3},  // probes 2, 4, 3
        {20, 20, 2, 1, 1},  // first probe hit ...
        {50, 50, 5, 1, 3},  // ... the next one bisects afresh; the greatest key is found
    };
    for (const auto& c : cases) {
        const SearchReport r = findkey(cursor, RecordField::Value1, "", c.key);
        EXPECT_EQ(r.status, FileStatus::Ok) << c.key;
        EXPECT_EQ(cursor.record.value1, c.value) << c.key;
        EXPECT_EQ(cursor.position, c.position) << c.key;
        EXPECT_EQ(cursor.found, c.found) << c.key;
        EXPECT_EQ(r.probes, c.probes) << c.key;
        EXPECT_EQ(cursor.record.wordtext(), "W" + std::to_string(c.value));
    }
}

TEST_F(KeySearch, TwoEntriesAndAKeyAboveBothShowsTheSecond) {
    writeindexed(2, values({20, 10}));
    open(2);
    findkey(cursor, RecordField::Value1, "", 25);
    EXPECT_EQ(cursor.position, 2);
    EXPECT_EQ(cursor.recordnumber, 1);
    EXPECT_EQ(cursor.found, 0);
}

TEST_F(KeySearch, AWordStoredThreeTimesIsFoundAtItsLowestRecordNumber) {
    // Index order: A(2) B(4) X(1) X(3) X(5); the bisection hits X(3) first.
    writeindexed(1, words({"X", "A", "X", "B", "X"}));
    open(1);
    const SearchReport r = findkey(cursor, RecordField::Word, "X", 0);
    EXPECT_EQ(r.status, FileStatus::Ok);
    EXPECT_EQ(cursor.found, 1);
    EXPECT_EQ(cursor.position, 3);
    EXPECT_EQ(cursor.recordnumber, 1);
    EXPECT_EQ(cursor.record.wordtext(), "X");
}

TEST_F(KeySearch, TextKeys) {
    writeindexed(1, words({"ABBA", "Ab", "BAD", "ABA", "AB"}));
    open(1);  // order: AB ABA ABBA Ab BAD
    const struct {
        std::string_view key;
        std::string_view shown;
        int found;
    } cases[] = {
        {"AB                            ", "AB", 1},  // padded to 30 as the prompt gives it
        {"Ab", "Ab", 1},
        {"aB", "Ab", 0},   // case counts: above every word, the last probe is shown
        {"A", "AB", 0},    // a key shorter than every word: the first entry
        {"ABB", "ABA", 0},  // the last probe, a neighbour: not the closer ABBA
    };
    for (const auto& c : cases) {
        findkey(cursor, RecordField::Word, c.key, 0);
        EXPECT_EQ(cursor.record.wordtext(), c.shown) << c.key;
        EXPECT_EQ(cursor.found, c.found) << c.key;
    }
}

TEST_F(KeySearch, AStoredThirtyCharacterMeaningIsFoundExactly) {
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    std::vector<WordRecord> recs = {makeword("A", "LIGHT", 2), makeword("B", full, 2), makeword("C", "ZEAL", 2),
                                    makeword("D", full.substr(0, 29), 2)};
    writeindexed(9, recs);
    open(9);
    findkey(cursor, RecordField::Meaning, full, 0);
    EXPECT_EQ(cursor.found, 1);
    EXPECT_EQ(cursor.record.wordtext(), "B");
    findkey(cursor, RecordField::Meaning, full.substr(0, 29), 0);
    EXPECT_EQ(cursor.found, 1);
    EXPECT_EQ(cursor.record.wordtext(), "D");
}

TEST_F(KeySearch, EmptyIndexReportsNotFoundWithoutARead) {
    writedata(1, values({10}));
    writeindex(2, {});
    open(2);
    EXPECT_EQ(cursor.count, 0);
    const SearchReport r = findkey(cursor, RecordField::Value1, "", 10);
    EXPECT_EQ(r.status, FileStatus::NoSuchEntry);
    EXPECT_EQ(r.probes, 0);
    EXPECT_EQ(cursor.found, 0);
    EXPECT_EQ(cursor.position, 0);
    EXPECT_EQ(cursor.recordnumber, 0);
}

TEST_F(KeySearch, ForwardToLastMatchBoundsARunOfPrefixMatches) {
    // Order: AB ABA ABBA ABC B
    writeindexed(1, words({"B", "ABBA", "AB", "ABC", "ABA"}));
    open(1);
    findkey(cursor, RecordField::Word, "AB", 0);
    ASSERT_EQ(cursor.position, 1);
    EXPECT_EQ(forwardtolastmatch(cursor, RecordField::Word, "AB", 0), FileStatus::Ok);
    EXPECT_EQ(cursor.position, 4);
    EXPECT_EQ(cursor.record.wordtext(), "ABC");
    // From the last entry nothing is read past count.
    cursor.position = 5;
    forwardtolastmatch(cursor, RecordField::Word, "AB", 0);
    EXPECT_EQ(cursor.position, 5);
    EXPECT_EQ(cursor.record.wordtext(), "B");
    // A run that reaches the end stops at count.
    findkey(cursor, RecordField::Word, "ABC", 0);
    cursor.position = 2;
    forwardtolastmatch(cursor, RecordField::Word, "", 0);
    EXPECT_EQ(cursor.position, 5);
}

TEST_F(KeySearch, ValueRunsAndBackToFirstEqual) {
    writeindexed(5, {makeword("A", "", 2, 7), makeword("B", "", 2, 3), makeword("C", "", 2, 7),
                     makeword("D", "", 2, 7), makeword("E", "", 2, 9)});
    open(5);  // order: 3(B) 7(A) 7(C) 7(D) 9(E)
    findkey(cursor, RecordField::Value1, "", 7);
    EXPECT_EQ(cursor.position, 2);
    EXPECT_EQ(cursor.record.wordtext(), "A");
    forwardtolastmatch(cursor, RecordField::Value1, "", 7);
    EXPECT_EQ(cursor.position, 4);
    EXPECT_EQ(cursor.record.wordtext(), "D");
    backtofirstequal(cursor, RecordField::Value1, "", 7);
    EXPECT_EQ(cursor.position, 2);
}

TEST_F(KeySearch, EntriesPastTheDataFileAreReportedAndTheRestStaysUsable) {
    writedata(1, values({10, 20, 30, 40, 50}));
    writeindex(2, {1, 2, 99, 4, 0});
    open(2);
    // Key 30 probes entry 2, then 4, then 3, which points past the end.
    SearchReport r = findkey(cursor, RecordField::Value1, "", 30);
    EXPECT_EQ(r.status, FileStatus::BadIndexEntry);
    EXPECT_EQ(cursor.position, 3);
    EXPECT_EQ(cursor.recordnumber, 0);
    EXPECT_EQ(cursor.record, WordRecord{});
    EXPECT_EQ(cursor.found, 0);
    // Entry 0 is no record either.
    r = findkey(cursor, RecordField::Value1, "", 60);
    EXPECT_EQ(r.status, FileStatus::Ok);  // probes 2 and 4 only
    EXPECT_EQ(cursor.record.value1, 40);
    r = findkey(cursor, RecordField::Value1, "", 10);
    EXPECT_EQ(r.status, FileStatus::Ok);
    EXPECT_EQ(cursor.found, 1);
    EXPECT_EQ(cursor.recordnumber, 1);
    // Walking over a bad entry stops the run there.
    cursor.position = 1;
    forwardtolastmatch(cursor, RecordField::Value1, "", 10);
    EXPECT_EQ(cursor.position, 1);
}

TEST_F(KeySearch, EntryCountRules) {
    // Six records, an hsng.idx of four (older than the data) and an
    // hfin.idx of two.
    writedata(1, values({1, 2, 3, 4, 5, 6}));
    writeindex(2, {1, 2, 3, 4});
    writeindex(3, {5, 6});
    const struct {
        int index;
        EntryCountRule rule;
        int count;
    } cases[] = {{2, EntryCountRule::IndexEntries, 4}, {3, EntryCountRule::IndexEntries, 2},
                 {2, EntryCountRule::DataRecords, 4},  {3, EntryCountRule::DataRecords, 2}};
    for (const auto& c : cases) {
        open(c.index, c.rule);
        EXPECT_EQ(cursor.count, c.count) << c.index;
    }
    // With a longer index the data count stands for the entries in numprint.
    writeindex(2, {1, 2, 3, 4, 5, 6, 6, 6});
    open(2, EntryCountRule::DataRecords);
    EXPECT_EQ(cursor.count, 6);
    open(2, EntryCountRule::IndexEntries);
    EXPECT_EQ(cursor.count, 8);
}

TEST_F(KeySearch, AtMostSixteenProbesOnAFullFile) {
    // 32767 records with value1 = 2 x record number, the index in order.
    std::vector<WordRecord> recs;
    std::vector<std::int16_t> entries;
    for (int k = 1; k <= MaxWordRecords; ++k) {
        recs.push_back(makeword("W", "", 1, 2 * k - 32768));
        entries.push_back(static_cast<std::int16_t>(k));
    }
    writedata(1, recs);
    writeindex(2, entries);
    open(2);
    ASSERT_EQ(cursor.count, 32767);
    int worst = 0;
    for (int key = -32768; key <= 32767; key += 37) {
        const SearchReport r = findkey(cursor, RecordField::Value1, "", key);
        worst = std::max(worst, r.probes);
        const bool even = (key & 1) == 0 && key >= -32766;
        ASSERT_EQ(cursor.found, even ? 1 : 0) << key;
        if (even) {
            ASSERT_EQ(cursor.record.value1, key);
        } else {  // a miss shows a neighbour of the key's place
            ASSERT_LE(std::abs(cursor.record.value1 - key), 3) << key;
        }
    }
    for (int key : {-32768, -32767, 32766, 32767})
        worst = std::max(worst, findkey(cursor, RecordField::Value1, "", key).probes);
    EXPECT_LE(worst, 16);
    EXPECT_GE(worst, 15);
}

}  // namespace
}  // namespace numerika
