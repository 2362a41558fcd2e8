// WRAPLINE and INSERTCHAR on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/wrapline.h"

using namespace numerika;

// Checks the two line-breaking routines through tables of cases, with text, widths and cursor
// positions written out as literals. WRAPLINE cuts one string into a line padded to the width and
// a rest; INSERTCHAR puts a character into a block of such lines and moves the cursor with it.
// Both change their arguments in place, so each case runs on copies and the copies are compared
// afterwards.
TEST(WrapLine, SplitsAtTheLastBlankThatFitsAndCutsLongWords) {
    struct Case {
        std::string text;
        int width;
        std::string line, rest;
    } cases[] = {
        {"the quick brown fox jumps over", 20, "the quick brown fox ", "jumps over"},
        {"abcdefghijklmnopqrstuvwxy", 20, "abcdefghijklmnopqrst", "uvwxy"},
        {"short", 20, "short" + std::string(15, ' '), ""},
        {"", 5, "     ", ""},
        {"exactly twenty chars", 20, "exactly twenty chars", ""},
        {"abc   def  ", 4, "abc ", " def"},   // leading blanks of the rest stay
        {" abcdefgh", 4, " abc", "defgh"},     // a blank at position 1 is no break
    };
    for (const auto& c : cases) {
        // The junk in rest shows that WRAPLINE replaces it, even when nothing is left over.
        std::string text = c.text, rest = "junk";
        WRAPLINE(text, rest, c.width);
        EXPECT_EQ(text, c.line) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(InsertChar, FollowsTheInsertedCharacterThroughTheRewrap) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        char ch;
        int line, column;
        std::vector<std::string> after;
        int newline, newcolumn;
    } cases[] = {
        {"room on the line", {"ab cd     ", "          "}, 'X', 1, 3, {"abX cd    ", "          "}, 1, 4},
        {"full line re-wraps the rest",
         {"one two th", "ree       ", "          "}, 'X', 1, 5,
         {"one Xtwo  ", "th ree    ", "          "}, 1, 6},
        {"the character moves on with its word",
         {"aaaa bbbbb", "          "}, 'X', 1, 10, {"aaaa      ", "bbbbXb    "}, 2, 6},
        {"code 255 is kept and tracked",
         {"aaaa bbbbb", "          "}, '\xff', 1, 10, {"aaaa      ", "bbbb\xff" "b    "}, 2, 6},
        {"a blank typed after a full line",
         {"abcdefghij", "klm       "}, ' ', 1, 11, {"abcdefghij", "  klm     "}, 2, 2},
        {"into the last column of a line with room",
         {"abcdefghi ", "          "}, 'X', 1, 10, {"abcdefghiX", "          "}, 1, 11},
        {"the character pushed out of the area",
         {"abcdefghij"}, 'X', 1, 11, {"abcdefghij"}, 2, 1},
    };
    for (auto& c : cases) {
        auto lines = c.lines;
        int line = c.line, column = c.column;
        INSERTCHAR(lines, c.ch, line, column, 10, static_cast<int>(lines.size()));
        EXPECT_EQ(lines, c.after) << c.name;
        EXPECT_EQ(line, c.newline) << c.name;
        EXPECT_EQ(column, c.newcolumn) << c.name;
    }
}
