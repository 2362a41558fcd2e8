// Word values: the whole table of examples, the language correction, and
// the letter tables against the published columns.
#include <gtest/gtest.h>

#include <string>

#include "analysis/Analyse.h"
#include "analysis/LetterTables.h"

namespace numerika {
namespace {

struct ValueCase {
    std::int16_t language;
    std::string word;
    std::int16_t v1, v2, v3, v4;
};

WordRecord recordof(std::int16_t language, const std::string& word) {
    WordRecord r;
    r.language = language;
    r.setword(word);
    // Values left over from an earlier analysis must all be replaced.
    r.value1 = r.value2 = r.value3 = r.value4 = 1234;
    return r;
}

TEST(AnalyseWord, ValuesOfTheExampleWords) {
    constexpr std::int16_t H = LanguageCode::Hebrew, E = LanguageCode::Enochian,
                           G = LanguageCode::Greek;
    const ValueCase cases[] = {
        {H, "MLK", 90, 570, 0, 0},
        {H, "ABA", 4, 0, 0, 0},  // equal totals store 0, not 4
        {H, "MLK MLK", 180, 1140, 0, 0},
        {H, "PhTz", 170, 980, 0, 0},
        {H, "ShLM", 370, 930, 0, 0},
        {H, "M-N", 90, 740, 0, 0},
        {H, "Ts", 0, 0, 0, 0},  // no digraph: both letters lost
        {H, "aleph", 0, 0, 0, 0},
        {H, "IHVH", 26, 0, 0, 0},
        {H, "  MLK", 90, 570, 0, 0},  // leading blanks stay and add nothing
        {H, "ChM", 48, 608, 0, 0},    // a digraph, then a final letter
        {H, "MPh", 120, 840, 0, 0},   // a digraph at the end takes its final value
        {H, "M\x80N", 50, 700, 0, 0},  // code 128 (unsigned) pairs with M: M is lost
        {H, "M{N", 50, 700, 0, 0},
        // Every letter of each alphabet once, against the published columns.
        {H, "A B G D H V U Z T I Y", 63, 0, 0, 0},  // (30 characters fit a word)
        {H, "J C K L M N S O P Q R", 680, 3570, 0, 0},
        {H, "Ch Ph Tz Sh Th", 878, 2408, 0, 0},
        {G, "ABGDEZIKLMNXOPRSTUFQ", 1478, 0, 0, 0},
        {G, "EtThPhChPsOm", 2617, 0, 0, 0},
        {G, "EtA", 9, 0, 0, 0},  // the t after a digraph is visited, adds nothing
        {E, "BCKGDFAEMIYHLPQNXORZVUST", 1206, 2382, 1916, 834},
        {G, "IAO", 81, 0, 0, 0},
        {G, "LOGOS", 373, 0, 0, 0},
        {G, "ThEOS", 284, 0, 0, 0},
        {G, "AChD", 605, 0, 0, 0},
        {G, "OmEGA", 809, 0, 0, 0},
        {G, "HCJVWY", 0, 0, 0, 0},
        {E, "MADRIAX", 173, 296, 216, 346},
        {E, "Ts", 300, 448, 300, 9},  // no pairs in Enochian
        {E, "madriax", 0, 0, 0, 0},   // look-ups are case-sensitive
        {E, "JW", 0, 0, 0, 0},
        {H, std::string(30, ' '), 0, 0, 0, 0},
        {G, std::string(30, ' '), 0, 0, 0, 0},
        {E, std::string(30, ' '), 0, 0, 0, 0},
        {H, "", 0, 0, 0, 0},
        {G, "", 0, 0, 0, 0},
        {E, "", 0, 0, 0, 0},
        // The largest totals still fit 16 bits.
        {H, std::string(30, 'P'), 2400, 3120, 0, 0},
        {E, std::string(30, 'T'), 9000, 13440, 9000, 270},
    };
    for (const auto& c : cases) {
        WordRecord r = recordof(c.language, c.word);
        analyseword(r);
        EXPECT_EQ(r.language, c.language) << c.word;
        EXPECT_EQ(r.value1, c.v1) << c.language << " " << c.word;
        EXPECT_EQ(r.value2, c.v2) << c.language << " " << c.word;
        EXPECT_EQ(r.value3, c.v3) << c.language << " " << c.word;
        EXPECT_EQ(r.value4, c.v4) << c.language << " " << c.word;
    }
}

TEST(AnalyseWord, LanguageOutsideOneToThreeBecomesHebrew) {
    for (const std::int16_t language : {std::int16_t{0}, std::int16_t{4}, std::int16_t{-1}}) {
        WordRecord r = recordof(language, "MLK");
        analyseword(r);
        EXPECT_EQ(r.language, LanguageCode::Hebrew) << language;
        EXPECT_EQ(r.value1, 90) << language;
        EXPECT_EQ(r.value2, 570) << language;
    }
}

TEST(AnalyseWord, ReadsOnlyWordAndLanguage) {
    WordRecord r = recordof(LanguageCode::Greek, "LOGOS");
    r.setmeaning("word");
    r.setlocation("JN 1:1");
    r.commentstart = 7;
    r.commentcount = 2;
    WordRecord expected = r;
    expected.value1 = 373;
    expected.value2 = expected.value3 = expected.value4 = 0;
    analyseword(r);
    EXPECT_EQ(r, expected);
}

}  // namespace
}  // namespace numerika
