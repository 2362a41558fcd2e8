// numerika pairs and numerika stats over a small data base whose pairs,
// counts and window means are written out by hand; the SVG histogram
// parsed as XML.
#include <pugixml.hpp>

#include <filesystem>

#include "cli/HistogramSvg.h"
#include "clifixture.h"

namespace numerika::test {
namespace {

constexpr int H = LanguageCode::Hebrew, G = LanguageCode::Greek;

class PairsStatsTest : public CliTest {
protected:
    // numerika.dat: 1 AB 3, 2 GD 7, 3 BA 3, 4 H 5, 5 V 6 (deleted), 6 D 4,
    // 7 Z (Greek 7), 8 DA 5, 9 G (Greek 3). numcalls.dat: one word.
    void SetUp() override {
        CliTest::SetUp();
        WordRecord gone = word("V", H, "NAIL");
        gone.markdeleted();
        store({word("AB", H, "FATHER", "H1"), word("GD", H, "LUCK"), word("BA", H), word("H", H), gone, word("D", H),
               word("Z", G), word("DA", H), word("G", G), word("LAP", LanguageCode::Enochian)});
    }
    std::string filepath() const { return (std::filesystem::canonical(dir_) / "numerika.dat").string(); }
};

TEST_F(PairsStatsTest, EveryPairOfTwoLiveWordsOfTheLanguage) {
    // 3 + 7 twice, 5 + 5 by two different words; H is not paired with
    // itself, D 4 not with the deleted V 6, nor AB 3 with the Greek Z 7.
    Outcome r = run({"pairs", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "AB 3 (FATHER) + GD 7 (LUCK)\nBA 3 + GD 7 (LUCK)\nH 5 + DA 5\n");
    EXPECT_EQ(r.err, "");
    // The value of a word: I is 10.
    EXPECT_EQ(run({"pairs", "I"}).out, r.out);

    r = run({"pairs", "--language", "greek", "--tsv", "10"});
    EXPECT_EQ(r.out,
              "file\trecord\tword\tmeaning\tlocation\tvalue\tfile2\trecord2\tword2\tmeaning2\tlocation2\tvalue2\n"
              "numerika.dat\t9\tG\t\t\t3\tnumerika.dat\t7\tZ\t\t\t7\n");

    r = run({"pairs", "--limit", "2", "10"});
    EXPECT_EQ(r.out, "AB 3 (FATHER) + GD 7 (LUCK)\nBA 3 + GD 7 (LUCK)\n");
    EXPECT_EQ(r.err, "numerika pairs: 3 pairs in all, the first 2 listed (--limit 0 lists all)\n");

    EXPECT_EQ(run({"pairs", "--with", "GD", "10"}).out, "AB 3 (FATHER) + GD 7 (LUCK)\nBA 3 + GD 7 (LUCK)\n");
    EXPECT_EQ(run({"pairs", "--with", "DA", "10"}).out, "H 5 + DA 5\n");
    EXPECT_EQ(run({"pairs", "--with", "H", "6"}).out, "");  // H 5 + H 5 would be itself
    // Two groups of two: every combination, by the first word then the second.
    EXPECT_EQ(run({"pairs", "8"}).out, "AB 3 (FATHER) + H 5\nAB 3 (FATHER) + DA 5\nBA 3 + H 5\nBA 3 + DA 5\n");

    r = run({"pairs", "--with", "V", "10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("V is not a stored Hebrew word"), std::string::npos) << r.err;
}

TEST_F(PairsStatsTest, PairsInAnotherMethodAsJson) {
    // Atbash: A 400 + B 300, so AB and BA are 700 each.
    const Outcome r = run({"pairs", "--json", "--with", "AB", "--system", "atbash", "1400"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "[\n{\"first\": {\"file\": \"numerika.dat\", \"record\": 1, \"word\": \"AB\", \"meaning\": \"FATHER\", "
              "\"location\": \"H1\", \"value\": 700}, \"second\": {\"file\": \"numerika.dat\", \"record\": 3, "
              "\"word\": \"BA\", \"meaning\": \"\", \"location\": \"\", \"value\": 700}}\n]\n");
    EXPECT_EQ(run({"pairs", "--json", "99"}).out, "[]\n");
}

TEST_F(PairsStatsTest, RefusesWhatItCannotAnswer) {
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"pairs"}, 2},
        {{"pairs", "1", "2"}, 2},
        {{"pairs", "--system", "ordinal", "10"}, 2},  // a Greek method, not Hebrew
        {{"pairs", "--limit", "-1", "10"}, 2},
        {{"pairs", "--tsv", "--json", "10"}, 2},
        {{"stats", "--svg", "x.svg", "--json"}, 2},
        {{"stats", "--language", "latin"}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.args).status, c.status) << c.args.back();
    // A picture over a file of the data base is refused and the file kept.
    const Bytes before = readbytes("numerika.dat");
    EXPECT_EQ(run({"stats", "--svg", path("numerika.dat")}).status, 1);
    EXPECT_EQ(readbytes("numerika.dat"), before);
}

TEST_F(PairsStatsTest, StatsOfTheFileAndOfOneValue) {
    // Hebrew live values 3 7 3 5 4 5.
    Outcome r = run({"stats"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Hebrew words of " + filepath() + " in hebrew:\n"
                     "  records   6\n  distinct  4\n  smallest  3\n  median    4.5\n  largest   7\n"
                     "  most shared:\n    3\t2 words\n    5\t2 words\n    4\t1 word\n    7\t1 word\n");

    // 5: 2 of 6 words; the window 0..10 holds all 6 over 11 values.
    r = run({"stats", "--tsv", "5"});
    EXPECT_EQ(r.out, "value\tcount\trecords\tshare\texpected\tratio\n5\t2\t6\t33.33\t0.5455\t3.667\n");
    r = run({"stats", "--json", "DA"});
    EXPECT_EQ(r.out, "{\"file\": \"" + filepath() +
                         "\", \"language\": \"hebrew\", \"system\": \"hebrew\", \"records\": 6, \"distinct\": 4, "
                         "\"smallest\": 3, \"median\": 4.5, \"largest\": 7, \"value\": 5, \"count\": 2, "
                         "\"share\": 0.3333, \"window\": [0, 10], \"expected\": 0.5455, \"ratio\": 3.667}\n");
    r = run({"stats", "--language", "greek", "--tsv"});
    EXPECT_EQ(r.out, "value\tcount\n3\t1\n7\t1\n");
    // A value none has, far from the others: 0 over the window 90..110.
    r = run({"stats", "100"});
    EXPECT_EQ(r.out, "Hebrew words of " + filepath() + " in hebrew:\n  value     100\n"
                     "  count     0 of 6 words (0 %)\n  expected  0 (the mean count of the values 90..110)\n"
                     "  ratio     0\n");
}

// Values as the file holds them, negative ones too (a foreign or damaged
// file): the median between -1 and 0 keeps its sign.
TEST_F(CliTest, StatsMedianOfNegativeStoredValues) {
    WordRecord a = word("A", LanguageCode::Hebrew), b = word("B", LanguageCode::Hebrew);
    a.value1 = -1;
    b.value1 = 0;
    store({a, b});
    const Outcome r = run({"stats", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"smallest\": -1, \"median\": -0.5, \"largest\": 0"), std::string::npos) << r.out;
}

TEST_F(PairsStatsTest, ATrailingPartialRecordCountsAsARecordReadPadded) {
    // 50 bytes of a further record: its word is there, its values read as 0.
    Bytes data = readbytes("numerika.dat");
    const auto extra = word("HH", H).encode();
    data.insert(data.end(), extra.begin(), extra.begin() + 50);
    writebytes("numerika.dat", data);
    const Outcome r = run({"stats", "--tsv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "value\tcount\n0\t1\n3\t2\n4\t1\n5\t2\n7\t1\n");
    // Counted again from its word it is 10 in the standard count; the window
    // 5..15 holds 7, 5, 5 and 10 over 11 values.
    EXPECT_EQ(run({"stats", "--system", "standard", "--tsv", "10"}).out,
              "value\tcount\trecords\tshare\texpected\tratio\n10\t1\t7\t14.29\t0.3636\t2.75\n");
}

TEST_F(PairsStatsTest, SvgHistogramWithItsBarsAndMarkedBand) {
    const Outcome r = run({"stats", "--svg", path("h.svg"), "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path("h.svg").c_str())) << "not XML";
    const pugi::xml_node svg = doc.child("svg");
    EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
    EXPECT_STREQ(svg.attribute("version").value(), "1.1");
    // Bands of 1 from 3 to 7: words at 3, 4, 5 and 7.
    int bars = 0, marked = 0;
    for (const pugi::xml_node rect : svg.children("rect")) {
        const std::string cls = rect.attribute("class").value();
        if (cls.starts_with("bar")) ++bars;
        if (cls == "bar marked") {
            ++marked;
            EXPECT_STREQ(rect.child_value("title"), "5: 2");
        }
    }
    EXPECT_EQ(bars, 4);
    EXPECT_EQ(marked, 1);
    const pugi::xml_node label = svg.find_child_by_attribute("text", "class", "marked-label");
    EXPECT_STREQ(label.child_value(), "5: 2 words");
    const std::string title = svg.find_child_by_attribute("text", "class", "title").child_value();
    EXPECT_EQ(title, "Numerika " + filepath() + ": hebrew, 6 Hebrew words");
}

// "--svg -" is standard output: the same picture a file gets, no file
// named "-" made either where the command started or in the data base.
TEST_F(PairsStatsTest, SvgToStandardOutput) {
    ASSERT_EQ(run({"stats", "--svg", path("h.svg"), "5"}).status, 0);
    const Outcome r = run({"stats", "--svg", "-", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with("<?xml")) << r.out.substr(0, 40);
    EXPECT_EQ(r.out, test::readtext(path("h.svg")));
    EXPECT_FALSE(std::filesystem::exists("-"));
    EXPECT_FALSE(std::filesystem::exists(path("-")));
}

// A value beyond the stored ones has no band to mark: the label still says
// what it is, as the terminal histogram does.
TEST_F(PairsStatsTest, SvgLabelsAValueOutsideTheBands) {
    for (const char* value : {"50", "0"}) {
        ASSERT_EQ(run({"stats", "--svg", path("far.svg"), value}).status, 0);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path("far.svg").c_str()));
        const pugi::xml_node svg = doc.child("svg");
        EXPECT_FALSE(svg.find_child_by_attribute("rect", "class", "bar marked")) << value;
        EXPECT_EQ(std::string(svg.find_child_by_attribute("text", "class", "marked-label").child_value()),
                  std::string(value) + ": 0 words, outside the values shown");
    }
}

TEST(HistogramSvg, LogScaleWhereCountsDifferByOrders) {
    EXPECT_TRUE(needslogscale({{0, 9, 1}, {10, 19, 0}, {20, 29, 100}}));
    EXPECT_FALSE(needslogscale({{0, 9, 1}, {10, 19, 99}}));
    EXPECT_FALSE(needslogscale({}));
    // Heights: 24 steps for the largest, at least 1 for any word; log10(1 + n).
    EXPECT_EQ(bandheight(100, 100, 24, false), 24);
    EXPECT_EQ(bandheight(1, 100, 24, false), 1);
    EXPECT_EQ(bandheight(50, 100, 24, false), 12);
    EXPECT_EQ(bandheight(0, 100, 24, false), 0);
    EXPECT_EQ(bandheight(9, 999, 24, true), 8);  // log10(10) / log10(1000) = 1/3
    // Text from the data base is escaped.
    cli::HistogramPicture p{"a <b> & \"c\"", "x", std::nullopt};
    pugi::xml_document doc;
    const std::string svg = cli::histogramsvg(ValueCensus({1, 2, 2, 500}), p);
    ASSERT_TRUE(doc.load_string(svg.c_str()));
    EXPECT_STREQ(doc.child("svg").find_child_by_attribute("text", "class", "title").child_value(), "a <b> & \"c\"");
}

}  // namespace
}  // namespace numerika::test
