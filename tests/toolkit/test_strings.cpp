// STRTOK, RPTSTR and RPLCSTR.
#include <gtest/gtest.h>

#include "toolkit/strings.h"
#include "toolkit/strtok.h"

using namespace numerika;

// Checks splitting, repeating and replacing of text against literal results. STRTOK keeps its
// place in a Tokenizer: a non-empty text starts a split and an empty one continues it, so the
// order of calls on one Tokenizer matters. RPTSTR and RPLCSTR are plain calls from arguments to
// result.
TEST(Strtok, HandsOutTokensOneCallAtATime) {
    Tokenizer t;
    EXPECT_EQ(STRTOK(t, "  one, two", " ,"), "one");
    EXPECT_EQ(STRTOK(t, "", " ,"), "two");
    EXPECT_EQ(STRTOK(t, "", " ,"), "");
    EXPECT_EQ(STRTOK(t, "", " ,"), "");  // stays at the end
    // A new text starts a new split; delimiters may change between calls.
    EXPECT_EQ(STRTOK(t, "a-b c", "-"), "a");
    // The delimiter that ended "a" was not consumed, so once "-" is no longer a delimiter it
    // becomes part of the next token.
    EXPECT_EQ(STRTOK(t, "", " "), "-b");
    EXPECT_EQ(STRTOK(t, "", " "), "c");
}

TEST(Strtok, TextOfDelimitersOnlyOrNoDelimiters) {
    Tokenizer t;
    EXPECT_EQ(STRTOK(t, " ,, ", " ,"), "");
    EXPECT_EQ(STRTOK(t, "whole", ""), "whole");
    EXPECT_EQ(STRTOK(t, "", ""), "");
    Tokenizer fresh;  // nothing to continue
    EXPECT_EQ(STRTOK(fresh, "", " "), "");
}

TEST(Strtok, EachTokenizerKeepsItsOwnSplit) {
    Tokenizer a, b;
    EXPECT_EQ(STRTOK(a, "x y", " "), "x");
    EXPECT_EQ(STRTOK(b, "p q", " "), "p");
    EXPECT_EQ(STRTOK(a, "", " "), "y");
    EXPECT_EQ(STRTOK(b, "", " "), "q");
}

TEST(Rptstr, RepeatsWithinTheLengthLimit) {
    struct Case {
        std::string text;
        int count;
        std::string result;
    } cases[] = {
        {"ab", 3, "ababab"},
        {"ab", 0, ""},
        {"ab", -2, ""},
        {"", 5, ""},
        {std::string(200, 'x'), 200, ""},  // 40 000 characters: too long
        {"x", 32767, std::string(32767, 'x')},
        {"x", 32768, ""},
        {"ab", 1 << 30, ""},  // the product must not wrap into range
    };
    // A result over 32767 characters comes back empty, not cut short. For "ab" the length is 2 x
    // 2^30 = 2^31, which does not fit a 32-bit int.
    for (const auto& c : cases) EXPECT_EQ(RPTSTR(c.text, c.count), c.result) << c.text.size() << " x " << c.count;
}

TEST(Rplcstr, ReplacesLeftToRightWithoutSearchingReplacements) {
    // "aaa" gives "ba" because a match uses up its characters and the search goes on behind it. An
    // empty search text matches nowhere and leaves the text as it was.
    struct Case {
        std::string text, find, replacement, result;
    } cases[] = {
        {"abc", "b", "bb", "abbc"},
        {"aaa", "aa", "b", "ba"},
        {"a.b.c", ".", "", "abc"},
        {"abcabc", "abc", "x", "xx"},
        {"abc", "z", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RPLCSTR(c.text, c.find, c.replacement), c.result) << c.text << " " << c.find;
}
