// The value table of a file: counts, the window mean and its ratio, the
// median, the most shared values, histogram bands, and a record's value in
// a stored or a counted method.
#include <gtest/gtest.h>

#include "analysis/Analyse.h"
#include "analysis/ValueCensus.h"
#include "common/TempDirTest.h"

namespace numerika {
namespace {

constexpr std::int16_t H = LanguageCode::Hebrew;

TEST(ValueCensus, CountsWindowMeanAndRatio) {
    const ValueCensus c({10, 3, 100, 3, 7, 12, 3, 10});
    EXPECT_EQ(c.records(), 8);
    EXPECT_EQ(c.distinct(), 5u);
    EXPECT_EQ(c.smallest(), 3);
    EXPECT_EQ(c.largest(), 100);
    EXPECT_DOUBLE_EQ(c.median(), 8.5);
    EXPECT_DOUBLE_EQ(ValueCensus({5, 1, 9}).median(), 5);
    EXPECT_EQ(c.count(3), 3);
    EXPECT_EQ(c.count(4), 0);

    struct Case {
        std::int64_t value, from, to;
        double expected, ratio;
    } cases[] = {
        // At least 5 either side, none below 0: 0..8 holds 3, 3, 3, 7.
        {3, 0, 8, 4.0 / 9, 3 / (4.0 / 9)},
        // 5..15 holds 7, 10, 10, 12.
        {10, 5, 15, 4.0 / 11, 2 / (4.0 / 11)},
        // A tenth of 100 either side: 90..110 holds 100 alone.
        {100, 90, 110, 1.0 / 21, 21},
        // A value no word has: ratio 0.
        {50, 45, 55, 0, 0},
        {-20, -25, -15, 0, 0},
    };
    for (const Case& k : cases) {
        const ValueCensus::Window w = ValueCensus::windowaround(k.value);
        EXPECT_EQ(w.from, k.from) << k.value;
        EXPECT_EQ(w.to, k.to) << k.value;
        EXPECT_DOUBLE_EQ(c.expected(k.value), k.expected) << k.value;
        EXPECT_DOUBLE_EQ(c.ratio(k.value), k.ratio) << k.value;
    }

    const std::vector<ValueCount> shared{{3, 3}, {10, 2}, {7, 1}};
    EXPECT_EQ(c.mostshared(3), shared);
    EXPECT_EQ(c.mostshared(99).size(), 5u);

    const ValueCensus none{std::vector<std::int64_t>{}};
    EXPECT_EQ(none.records(), 0);
    EXPECT_DOUBLE_EQ(none.median(), 0);
    EXPECT_DOUBLE_EQ(none.ratio(3), 0);
    EXPECT_TRUE(none.bands(10).empty());
}

TEST(ValueCensus, BandsOfOneRoundWidthCoverTheRange) {
    const ValueCensus c({10, 3, 100, 3, 7, 12, 3, 10});
    const std::vector<ValueBand> three{{0, 49, 7}, {50, 99, 0}, {100, 149, 1}};
    EXPECT_EQ(c.bands(5), three);
    const std::vector<ValueBand> eleven = c.bands(11);
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven[0], (ValueBand{0, 9, 4}));
    EXPECT_EQ(eleven[1], (ValueBand{10, 19, 3}));
    EXPECT_EQ(eleven[10], (ValueBand{100, 109, 1}));
    const std::vector<ValueBand> negative{{-10, -6, 1}, {-5, -1, 0}, {0, 4, 1}};
    EXPECT_EQ(ValueCensus({-7, 4}).bands(3), negative);
    const std::vector<ValueBand> one{{42, 42, 2}};
    EXPECT_EQ(ValueCensus({42, 42}).bands(40), one);
}

TEST(ValueCensus, RecordValuesStoredAndCounted) {
    WordRecord ab = test::makeword("AB", "", H, 0, 0, 0, 0, "");
    analyseword(ab);
    WordRecord shlm = test::makeword("ShLM", "", H, 0, 0, 0, 0, "");
    analyseword(shlm);
    const CountingMethod& finals = *findmethod("hebrew-final", H);
    EXPECT_EQ(recordvalue(finals, shlm), 930);
    EXPECT_EQ(recordvalue(finals, ab), 3);  // no final letter: the normal total
    EXPECT_EQ(recordvalue(*findmethod("atbash", H), ab), 700);
    EXPECT_EQ(recordvalue(defaultmethod(H), shlm), 370);
    EXPECT_EQ(textvalue(finals, counttext("AB")), 3);

}

// The column of a method in value order, equal values in file order: a
// stored system and a narrow counted method ordered by counting, a counted
// method of huge values by sorting.
class ValueColumnTest : public test::TempDirTest {};

TEST_F(ValueColumnTest, ValuesAscendingAndRecordsInFileOrderWithinAValue) {
    std::vector<WordRecord> words;
    for (const char* w : {"ThTh", "B", "Th", "A", "ThTh", "BA", "AB"}) {
        words.push_back(test::makeword(w, "", H));
        analyseword(words.back());
    }
    words[1].markdeleted();
    writebytes("numerika.dat", test::wordbytes(words));
    OpenDataFile file;
    ASSERT_EQ(file.open(path("numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    const struct {
        const char* method;
        std::vector<std::int64_t> values;
        std::vector<std::int32_t> records;
    } cases[] = {
        {"hebrew", {1, 3, 3, 400, 800, 800}, {4, 6, 7, 3, 1, 5}},
        {"atbash", {1, 2, 2, 400, 700, 700}, {3, 1, 5, 4, 6, 7}},  // tav 1, alef 400, bet 300
        {"meshulash", {1, 9, 9, 64000000, 128000000, 128000000}, {4, 6, 7, 3, 1, 5}},
    };
    for (const auto& c : cases) {
        const ValueColumn column = valuecolumn(file, 1, H, *findmethod(c.method, H));
        EXPECT_EQ(column.status, FileStatus::Ok);
        EXPECT_EQ(column.values, c.values) << c.method;
        EXPECT_EQ(column.records, c.records) << c.method;
    }
}

TEST(ValueCensus, RatioText) {
    EXPECT_EQ(ratiotext(6.75), "6.75");
    EXPECT_EQ(ratiotext(0.5), "0.5");
    EXPECT_EQ(ratiotext(21), "21");
    EXPECT_EQ(ratiotext(0.444444), "0.44");
}

}  // namespace
}  // namespace numerika
