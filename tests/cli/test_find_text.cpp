// numerika find --meaning / --word: matches over both data files, whole
// words or any part, wildcards, a language, JSON, and the records marked
// for deletion left out.
#include "clifixture.h"
#include "cli/FindText.h"
#include "records/WordRecord.h"

namespace numerika::test {
namespace {

using cli::meaningholds;
using cli::wordmatches;

// Each text is tried twice, and the two answers differ when it begins or ends inside a word. "F A"
// lies in "OF A MULTITUDE" but starts in the middle of OF, so it holds only as a part, while the
// hyphen in BETH-LEHEM bounds a word as a space does. An empty text holds either way.
TEST(FindText, WholeWordsByDefaultAnyPartOnRequest) {
    struct Case {
        const char* meaning;
        const char* text;
        bool whole, part;
    } cases[] = {
        {"HAVE AFFECTION, LOVE", "love", true, true},
        {"LOVELY", "LOVE", false, true},
        {"BELOVED", "love", false, true},
        {"FATHER OF A MULTITUDE", "of a", true, true},
        {"FATHER OF A MULTITUDE", "F A", false, true},
        {"BETH-LEHEM, HOUSE OF BREAD", "LEHEM", true, true},
        {"GODS", "", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meaningholds(c.meaning, c.text, false), c.whole) << c.meaning << " / " << c.text;
        EXPECT_EQ(meaningholds(c.meaning, c.text, true), c.part) << c.meaning << " / " << c.text;
    }
}

// A star may stand for nothing, so "A*B*" matches AB; a question mark takes exactly one character,
// so "A?IM" cannot cover the LH of ALHIM. "*AB" on ABAB needs the star to take the first AB, since
// a match must reach the end of the word.
TEST(FindText, WildcardsMatchTheWholeWordWithItsCase) {
    struct Case {
        const char* word;
        const char* pattern;
        bool match;
    } cases[] = {
        {"ALHIM", "AL*", true},   {"ALHIM", "*HIM", true},  {"ALHIM", "A?HIM", true}, {"ALHIM", "A?IM", false},
        {"ALHIM", "al*", false},  {"ShLM", "Sh*", true},    {"ShLM", "SH*", false},   {"ALHIM", "*", true},
        {"", "*", true},          {"AB", "A*B*", true},     {"ABAB", "*AB", true},    {"ABA", "*AB", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wordmatches(c.word, c.pattern), c.match) << c.word << " / " << c.pattern;
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one.
class FindTextTest : public CliTest {};

TEST_F(FindTextTest, ListsTheLiveRecordsOfBothFiles) {
    WordRecord gone = word("AHBH", 1, "LOVE", "H160");
    // The marked record keeps its place in the file, so the Greek word after it is still listed as
    // record 3.
    gone.word[0] = DeletedMark;
    store({word("AHB", 1, "HAVE AFFECTION, LOVE", "H157"), gone, word("AGAPEt", 3, "LOVE", "G26"),
           word("AHBIM", 1, "LOVES", "H158"), word("LAP", 2, "LOVE")});
    Outcome r = run({"find", "--meaning", "love"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "numerika.dat\t1\tAHB\tHAVE AFFECTION, LOVE\tH157\n"
              "numerika.dat\t3\tAGAPEt\tLOVE\tG26\n"
              "numcalls.dat\t1\tLAP\tLOVE\t\n");
    // As a part, LOVE also lies in LOVES; the language alone narrows the result to record 3.
    r = run({"find", "--meaning", "LOVE", "--part", "--language", "greek"});
    EXPECT_EQ(r.out, "numerika.dat\t3\tAGAPEt\tLOVE\tG26\n");
    r = run({"find", "--word", "AHB*", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "[\n{\"file\":\"numerika.dat\",\"record\":1,\"word\":\"AHB\",\"meaning\":\"HAVE AFFECTION, LOVE\","
              "\"location\":\"H157\"},\n"
              "{\"file\":\"numerika.dat\",\"record\":4,\"word\":\"AHBIM\",\"meaning\":\"LOVES\",\"location\":\"H158\"}\n]\n");
    // No match still prints a complete JSON array.
    r = run({"find", "--word", "X*", "--json"});
    EXPECT_EQ(r.out, "[]\n");
}

// A pattern in Hebrew or Greek letters is the word as the data base
// stores it, as a WORD given to find or value is.
TEST_F(FindTextTest, APatternInNativeLettersIsTransliterated) {
    store({word("ShLVM", 1, "PEACE"), word("LOGOS", 3, "WORD"), word("LAP", 2, "LOVE")});
    // The wildcards pass through transliteration: shin and lamed become ShL before the star, and
    // the question mark stands for the second O of LOGOS.
    for (const auto& [pattern, expected] : std::vector<std::pair<std::string, std::string>>{
             {"\u05E9\u05DC*", "numerika.dat\t1\tShLVM\tPEACE\t\n"},
             {"\u03BB\u03BF\u03B3?\u03C2", "numerika.dat\t2\tLOGOS\tWORD\t\n"},
         }) {
        const Outcome r = run({"find", "--word", pattern});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected) << pattern;
    }
    // Hebrew letters contradict the Enochian language, which is a usage error and not an empty
    // result.
    const Outcome r = run({"find", "--word", "\u05E9*", "--language", "enochian"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
}

TEST_F(FindTextTest, UsageErrors) {
    // The stored word would match "A*", so empty output shows that the bad language stopped the
    // search.
    store({word("AB", 1, "FATHER")});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"find", "--meaning", "a", "--word", "b"},
          std::vector<std::string>{"find", "--meaning", "a", "12"}, std::vector<std::string>{"find", "--part", "12"},
          std::vector<std::string>{"find", "--word", "A*", "--language", "latin"}}) {
        const Outcome r = run(args);
        // The message reads two arguments after the command, so a case added above needs at least
        // three entries.
        EXPECT_EQ(r.status, 2) << args[1] << " " << args[2];
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace numerika::test
