// numerika value and numerika find: the values with the screen's labels,
// and stored words found through the value indexes, exactly, in one system
// and within a distance, with the warnings a stale or missing index gives.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "cli/FindValues.h"
#include "clifixture.h"

namespace numerika::test {
namespace {

using ValueTest = CliTest;

TEST_F(ValueTest, NativeLettersAndTransliterationWithTheScreensLabels) {
    const Outcome hebrew = run({"value", "שלום", "MLK"}, false);
    EXPECT_EQ(hebrew.status, 0) << hebrew.err;
    EXPECT_EQ(hebrew.out,
              "שלום = ShLVM (Hebrew)\n  Normal value: 376   Value with final letters: 936\n"
              "MLK (Hebrew)\n  Normal value: 90   Value with final letters: 570\n");

    const Outcome enochian = run({"value", "--language", "enochian", "MADRIAX"}, false);
    EXPECT_EQ(enochian.out, "MADRIAX (Enochian)\n  Aurum Solis: 173   Base-8: 296   Greek Equivalents: 216   "
                            "Hebrew equivalents: 346\n");

    const Outcome tsv = run({"value", "--language=greek", "--tsv", "λόγος", "Ἰησοῦς"}, false);
    EXPECT_EQ(tsv.out, "input\tword\tlanguage\tstandard\nλόγος\tLOGOS\tGreek\t373\nἸησοῦς\tIEtSOUS\tGreek\t888\n");
}

TEST_F(ValueTest, EachTextIsCountedInTheAlphabetOfItsOwnFirstLetter) {
    const Outcome mixed = run({"value", "AB", "λόγος"}, false);
    EXPECT_EQ(mixed.status, 0) << mixed.err;
    EXPECT_EQ(mixed.out,
              "AB (Hebrew)\n  Normal value: 3   Value with final letters: 0\nλόγος = LOGOS (Greek)\n  Value: 373\n");
    const Outcome greek = run({"value", "--language", "greek", "AB", "λόγος"}, false);
    EXPECT_EQ(greek.out, "AB (Greek)\n  Value: 3\nλόγος = LOGOS (Greek)\n  Value: 373\n");
}

TEST_F(ValueTest, VersesInAnyMethod) {
    const std::string genesis = "בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ׃";
    const Outcome plain = run({"value", genesis}, false);
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, genesis + " = BRAShITh BRA ALHIM ATh HShMIM VATh HARTz: (Hebrew)\n"
                                   "  Normal value: 2701   Value with final letters: 4631\n");

    const Outcome chosen = run({"value", "--system", "gadol,kolel,milui", "תורה"}, false);
    EXPECT_EQ(chosen.out, "תורה = ThVRH (Hebrew)\n  Gadol: 611\n  Kolel: 612\n  Shemi: 934\n");

    // The columns are the method names whatever the texts: a name two
    // languages share is one column, each line its own language's value.
    const Outcome tsv = run({"value", "--system", "standard,ordinal", "--tsv", "ShLM MLK", "λόγος"}, false);
    EXPECT_EQ(tsv.out, "input\tword\tlanguage\tstandard\tordinal\n"
                       "ShLM MLK\tShLM MLK\tHebrew\t460\t\n"
                       "λόγος\tLOGOS\tGreek\t373\t62\n");
    const std::string both = run({"value", "--all", "--tsv", "λόγος", "AB"}, false).out;
    EXPECT_EQ(both.substr(0, both.find('\n')),
              "input\tword\tlanguage\thebrew\thebrew-final\tstandard\tgadol\tsiduri\tkatan\tperati\tmeshulash\t"
              "atbash\talbam\tachbi\tatbach\tayak-bakar\tofanim\tachas-beta\tavgad\treverse-avgad\tkidmi\tshemi\t"
              "neelam\tmispari\tmusafi\tkolel\tboneh\thaachor\thamerubah-haklali\tkatan-mispari\tordinal\treduced");
    EXPECT_NE(both.find("\nλόγος\tLOGOS\tGreek\t\t\t373\t" + std::string(24, '\t') + "62\t22\n"), std::string::npos);

    const Outcome json = run({"value", "--json", "--system", "atbash", "BNI-IShRAL", "\"x\""}, false);
    EXPECT_EQ(json.out, "[\n"
                        "{\"input\": \"BNI-IShRAL\", \"language\": \"hebrew\", \"transliteration\": \"BNI-IShRAL\", "
                        "\"words\": 2, \"values\": {\"atbash\": 814}},\n"
                        "{\"input\": \"\\\"x\\\"\", \"language\": \"hebrew\", \"transliteration\": \"\\\"x\\\"\", "
                        "\"words\": 0, \"values\": {\"atbash\": 0}}\n"
                        "]\n");

    const Outcome all = run({"value", "--all", "--tsv", "λόγος"}, false);
    EXPECT_EQ(all.out, "input\tword\tlanguage\tstandard\tordinal\treduced\nλόγος\tLOGOS\tGreek\t373\t62\t22\n");

    // A tab in a text stays inside its field.
    EXPECT_EQ(run({"value", "--tsv", "A\tB"}, false).out,
              "input\tword\tlanguage\thebrew\thebrew-final\nA B\tA B\tHebrew\t3\t0\n");

    EXPECT_EQ(run({"value", "--system", "nonsense", "AB"}, false).status, 2);
    EXPECT_EQ(run({"value", "--system", "atbash", "--all", "AB"}, false).status, 2);
    EXPECT_EQ(run({"value", "--tsv", "--json", "AB"}, false).status, 2);
}

// The archaic letters count in the Greek standard but have no place in the
// 24-letter alphabet: an ordinal that leaves them out says so.
TEST_F(ValueTest, LettersAMethodDoesNotCountAreNamed) {
    const Outcome r = run({"value", "--all", "ϛϙα"}, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ϛϙα = FQA (Greek)\n  Value: 97\n  Ordinal: 1\n  Reduced: 16\n"
                     "  not counted in ordinal: \"F\" \"Q\"\n");
    EXPECT_EQ(run({"value", "--system", "standard", "ϛ"}, false).out, "ϛ = F (Greek)\n  Value: 6\n");

    // Sampi counts in no method: the text is taken, the letter named.
    const Outcome sampi = run({"value", "--all", "ϡϛα"}, false);
    EXPECT_EQ(sampi.status, 0) << sampi.err;
    EXPECT_EQ(sampi.out, "ϡϛα = SsFA (Greek)\n  Value: 7\n  Ordinal: 1\n  Reduced: 7\n"
                         "  F 6  A 1   not counted: \"Ss\"\n"
                         "  not counted in ordinal: \"F\"\n");
    EXPECT_EQ(run({"value", "ΑϠ"}, false).out, "ΑϠ = ASs (Greek)\n  Value: 1\n  A 1   not counted: \"Ss\"\n");
}

// Case matters in transliteration. Only Sh 300 and M 40 count in ShaLoM, giving 340, or 900 with
// the last M as 600; the L is lost because "Lo" is read as one unit. A word in which nothing
// counts still has status-free output with zeros and its rejected pieces.
TEST_F(ValueTest, WhatCountedNothingIsNamed) {
    const Outcome r = run({"value", "ShaLoM", "shlm"}, false);
    EXPECT_EQ(r.out,
              "ShaLoM (Hebrew)\n  Normal value: 340   Value with final letters: 900\n"
              "  Sh 300  M 40   not counted: \"a\" \"Lo\"\n"
              "shlm (Hebrew)\n  Normal value: 0   Value with final letters: 0\n"
              "  not counted: \"sh\" \"lm\"\n");
}

// Output that is lost when it is delivered (a full disk behind standard
// output) is a failure the user is told about.
TEST(CliOutput, OutputLostAtTheEndIsReported) {
    // Only finish() is overridden, so the loss comes to light when the output is delivered and not
    // while it is written; runcli must take its status from that last step too.
    struct LostSink : MemorySink {
        bool finish() override { return false; }
    };
    LostSink out;
    MemorySink err;
    const std::vector<std::string> args{"value", "AB"};
    EXPECT_EQ(runcli(args, out, err), 1);
    EXPECT_EQ(err.bytes(), "numerika value: the output could not be written\n");
}

TEST_F(ValueTest, RefusedWordsAndUsageErrors) {
    // A Greek letter in a Hebrew word: refused, the other word still shown.
    const Outcome mixed = run({"value", "--language", "hebrew", "αβ", "AB"}, false);
    // A refused word makes the status 1 but does not stop the run: its message goes to the error
    // output and AB is still valued.
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.err.find("αβ: A Greek letter cannot be typed in a Hebrew word."), std::string::npos) << mixed.err;
    EXPECT_EQ(mixed.out, "AB (Hebrew)\n  Normal value: 3   Value with final letters: 0\n");

    // No word at all, an unknown language and an unknown option are usage errors with status 2,
    // apart from the 1 of a refused word.
    EXPECT_EQ(run({"value"}, false).status, 2);
    EXPECT_EQ(run({"value", "--language", "latin", "AB"}, false).status, 2);
    EXPECT_EQ(run({"value", "--bogus", "AB"}, false).status, 2);
    const Outcome help = run({"value", "--help"}, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: numerika value")) << help.out;
}

class FindTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // The order fixes the record numbers the tests expect. Languages 1 and 3 go to
        // numerika.dat and 2 to numcalls.dat, each counted by itself, so IAD is sixth here but
        // record 1 of numcalls.dat. The trailing comments give the stored values in field order.
        store({word("IHVH", 1, "Name"),      // 26, 0
               word("MLK", 1, "King", "PS"),  // 90, 570
               word("MIM", 1, "Waters"),      // 90, 650
               word("IAO", 3, "Iao"),         // 81
               word("ABA", 1, "Father"),      // 4, 0
               word("IAD", 2, "God"),         // 19, 26, 15, 15
               word("OL", 2, "To make")});    // 90, 160, 100, 100
    }
};

TEST_F(FindTest, AValueInEverySystemOfBothFiles) {
    const Outcome r = run({"find", "90"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "numerika.dat\t2\tMLK\tKING\tPS\tHebrew normal\t90\n"
              "numerika.dat\t3\tMIM\tWATERS\t\tHebrew normal\t90\n"
              "numcalls.dat\t2\tOL\tTO MAKE\t\tEnochian Aurum Solis\t90\n");
    EXPECT_EQ(r.err, "");

    // No match is a normal result: empty output and status 0, so a script can tell it from a
    // failed search.
    const Outcome nothing = run({"find", "91"});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.out, "");
}

TEST_F(FindTest, OneSystemOnlyAndTheValuesOfAWord) {
    EXPECT_EQ(run({"find", "--system", "base-8", "26"}).out, "numcalls.dat\t1\tIAD\tGOD\t\tEnochian base-8\t26\n");
    // ABA's final total equals its normal one (value2 0).
    EXPECT_EQ(run({"find", "--system", "hebrew-final", "4"}).out, "numerika.dat\t5\tABA\tFATHER\t\tHebrew final\t4\n");
    EXPECT_EQ(run({"find", "--system", "greek", "81"}).out, "numerika.dat\t4\tIAO\tIAO\t\tGreek\t81\n");
    EXPECT_EQ(run({"find", "--system", "greek", "90"}).out, "");
    // The word MLK stands for its values 90 and 570.
    const Outcome w = run({"find", "--system", "hebrew-final", "MLK"});
    EXPECT_EQ(w.out, "numerika.dat\t2\tMLK\tKING\tPS\tHebrew final\t570\n");
    // A word in Greek letters is counted as Greek without --language.
    EXPECT_EQ(run({"find", "--system", "greek", "ιαο"}).out, "numerika.dat\t4\tIAO\tIAO\t\tGreek\t81\n");
    EXPECT_EQ(run({"find", "--system", "roman", "1"}).status, 2);
    // A name two languages share is searched in both, never in the one
    // that stores it alone: Greek standard from its field, Hebrew counted.
    const Outcome counted = run({"find", "--system", "standard", "81", "90"});
    EXPECT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.out,
              "numerika.dat\t4\tIAO\tIAO\t\tGreek\t81\n"
              "numerika.dat\t2\tMLK\tKING\tPS\tHebrew standard\t90\n"
              "numerika.dat\t3\tMIM\tWATERS\t\tHebrew standard\t90\n");
}

TEST_F(FindTest, NearWidensTheRangeNearestFirst) {
    // The range is 84 - 8 to 84 + 8, or 76 to 92. IAO at 81 would be the nearest, but its value is
    // Greek and the search is limited to Hebrew.
    const Outcome r = run({"find", "--near", "8", "--system", "hebrew", "84"});
    EXPECT_EQ(r.out,
              "numerika.dat\t2\tMLK\tKING\tPS\tHebrew normal\t90\n"
              "numerika.dat\t3\tMIM\tWATERS\t\tHebrew normal\t90\n");
    // The range is 10 to 30 and rows are ordered by distance from 20: 19 is 1 away, the two 15s
    // are 5 away and the two 26s are 6 away. At equal distance numerika.dat comes before
    // numcalls.dat. IHVH has the same total with final letters, but is listed only once, as Hebrew
    // normal.
    const Outcome all = run({"find", "--near", "10", "20"});
    EXPECT_EQ(all.out,
              "numcalls.dat\t1\tIAD\tGOD\t\tEnochian Aurum Solis\t19\n"
              "numcalls.dat\t1\tIAD\tGOD\t\tEnochian Greek equivalent\t15\n"
              "numcalls.dat\t1\tIAD\tGOD\t\tEnochian Hebrew equivalent\t15\n"
              "numerika.dat\t1\tIHVH\tNAME\t\tHebrew normal\t26\n"
              "numcalls.dat\t1\tIAD\tGOD\t\tEnochian base-8\t26\n");
}

TEST_F(FindTest, AWordAddedAfterTheRebuildIsNamedAsPossiblyMissed) {
    // The record is appended to the raw file without a rebuild, which leaves six records against
    // the five entries of the index.
    Bytes data = readbytes("numerika.dat");
    const auto added = word("MLK", 1, "Again").encode();
    data.insert(data.end(), added.begin(), added.end());
    writebytes("numerika.dat", data);
    const Outcome r = run({"find", "90"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("hsng.idx has 5 entries for 6 records of numerika.dat: it is out of date"),
              std::string::npos) << r.err;
    // The new word is not found, as the search goes through the index; the warning is the only
    // sign of it, and the status stays 0.
    EXPECT_EQ(r.out.find("AGAIN"), std::string::npos);

    // A missing index is graver than a stale one: the status becomes 1.
    std::filesystem::remove(dir_ / "eas.idx");
    const Outcome missing = run({"find", "90"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("eas.idx is missing"), std::string::npos) << missing.err;

    // A missing index is named as missing only, also where another index
    // of its group is judged by it.
    std::filesystem::remove(dir_ / "hsng.idx");
    const Outcome gone = run({"find", "90"});
    EXPECT_NE(gone.err.find("hsng.idx is missing"), std::string::npos) << gone.err;
    EXPECT_EQ(gone.err.find("hsng.idx has"), std::string::npos) << gone.err;
}

// A full data file: the bisection of each index stays within 16 probes
// (2^15 > 32767), also at both ends and between stored values.
TEST_F(CliTest, FindProbesAFullIndexAtMostSixteenTimes) {
    std::vector<WordRecord> records;
    for (int i = 0; i < MaxWordRecords; ++i) {
        WordRecord r = makeword("W", "", 1, 2 * (i % 5000), 0);
        records.push_back(r);
    }
    writebytes("numerika.dat", wordbytes(records));
    writebytes("numcalls.dat", {});
    rebuild();
    Settings here = settings();
    for (const int value : {-5, 0, 1, 4998, 5000, 9998, 20000}) {
        const cli::FindReport report = cli::findvalue(here, value, 0, findmethod("hebrew", LanguageCode::Hebrew));
        EXPECT_LE(report.mostprobes, 16) << value;
        EXPECT_TRUE(report.errors.empty());
        const std::size_t expected = value >= 0 && value <= 9998 && value % 2 == 0 ? (value / 2 < 2767 ? 7 : 6) : 0;
        EXPECT_EQ(report.found.size(), expected) << value;
    }
}

// Values at both ends of the 16-bit range, a value shared by many records
// (one of them marked for deletion) and ranges that take in neighbours:
// the same records whether the files are read probe by probe or held in
// memory, and however many values one finder has answered before.
TEST_F(CliTest, FindGivesTheSameRecordsFromTheFilesAndFromMemory) {
    std::vector<WordRecord> records;
    for (int i = 1; i <= 12; ++i) records.push_back(makeword("SEVEN", "", 1, 7));
    for (const int v : {-32768, 32767, 5, 9, 32766, 7}) records.push_back(makeword("W", "", 1, v));
    records.back().markdeleted();  // record 18, value 7
    writebytes("numerika.dat", wordbytes(records));
    writebytes("numcalls.dat", {});
    rebuild();

    const std::vector<int> sevens{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto with = [](std::vector<int> a, std::initializer_list<int> front, std::initializer_list<int> back) {
        a.insert(a.begin(), front);
        a.insert(a.end(), back);
        return a;
    };
    struct Case {
        int value, near;
        std::vector<int> records;  // in the order listed
    };
    const std::vector<Case> cases{
        {7, 0, sevens},
        {-32768, 0, {13}},
        {32767, 0, {14}},
        {-32767, 0, {}},
        {32766, 1, {17, 14}},
        {6, 1, with(sevens, {15}, {})},
        {8, 1, with(sevens, {}, {16})},
        {0, 32767, with(sevens, {15}, {16, 17, 14})},  // -32767..32767
        {-32768, 2, {13}},
        {100, 0, {}},
        {32767, 65535, with(sevens, {14, 17, 16}, {15, 13})},
    };
    const Settings here = settings();
    for (const std::size_t values : {std::size_t{1}, cli::ValueFinder::WholeDataFrom}) {
        cli::ValueFinder finder(here, findmethod("hebrew", LanguageCode::Hebrew), values);
        for (const Case& c : cases) {
            const cli::FindReport report = finder.find(c.value, c.near);
            std::vector<int> got;
            for (const cli::FoundWord& f : report.found) got.push_back(f.recordnumber);
            EXPECT_EQ(got, c.records) << c.value << " near " << c.near << " with " << values << " values";
            EXPECT_TRUE(report.errors.empty());
        }
    }
}

}  // namespace
}  // namespace numerika::test

namespace numerika::test {
namespace {

// The built program takes -C DIR before the subcommand as well as after it.
TEST_F(FindTest, TheDirectoryMayComeBeforeTheSubcommand) {
    const std::string out = (dir_ / "found.txt").string();
    const std::string command = std::string(NUMERIKA_BIN_DIR) + "/numerika -C '" + dir_.string() +
                                "' find --system base-8 26 > '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readtext(out), "numcalls.dat\t1\tIAD\tGOD\t\tEnochian base-8\t26\n");

    // value too, which needs no data base but must go where -C says.
    const std::string program = std::string(NUMERIKA_BIN_DIR) + "/numerika -C '";
    EXPECT_EQ(std::system((program + dir_.string() + "' value MLK >/dev/null").c_str()), 0);
    EXPECT_EQ(WEXITSTATUS(std::system((program + dir_.string() + "/missing' value MLK 2>/dev/null").c_str())), 1);
}

}  // namespace
}  // namespace numerika::test
