// Comment splitting and counting, the screen areas and the number display form.
#include <gtest/gtest.h>

#include "shared/comments.h"
#include "shared/screenareas.h"
#include "platform/ScriptedConsole.h"

namespace numerika {
namespace {

// The 50 words stand for 500 characters against room for 5 x 76 = 380. Each line takes seven
// words, so 35 are kept and the last 15 are dropped without an error.
TEST(SplitComments, WrapsAtBlanksPadsAndDropsTheOverflow) {
    SharedBlock b;
    const std::string word10 = "abcdefghi ";  // 10 characters with the blank
    std::string text;
    for (int i = 0; i < 50; ++i) text += word10;  // 500 characters: more than 5 x 76
    splitcomments(text, b.CommentLines, 76);
    for (const auto& line : b.CommentLines) {
        EXPECT_EQ(line.size(), 76u);
        // 7 whole words fit in 76 (70 characters); the 8th would reach 79.
        EXPECT_EQ(line, std::string(word10.substr(0, 10)) + word10 + word10 + word10 + word10 + word10 +
                            "abcdefghi" + std::string(7, ' '));
    }
    EXPECT_EQ(countcommentlines(b), 5);
}

TEST(SplitComments, ShortTextGivesOneLineAndBlankRest) {
    SharedBlock b;
    splitcomments("one two three", b.CommentLines, 76);
    EXPECT_EQ(b.CommentLines[0], "one two three" + std::string(63, ' '));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(b.CommentLines[i], std::string(76, ' '));
    EXPECT_EQ(countcommentlines(b), 1);
    // The same block is used again on purpose: an empty text must blank the line left by the split
    // above, or the count would still be 1.
    splitcomments("", b.CommentLines, 76);
    EXPECT_EQ(countcommentlines(b), 0);
}

TEST(SplitComments, LongWordIsCutHardAtTheWidth) {
    SharedBlock b;
    // The cut leaves four x over. They open the next line and the following word joins them: 4 + 4
    // characters, then 68 blanks to fill the 76.
    splitcomments(std::string(80, 'x') + " end", b.CommentLines, 76);
    EXPECT_EQ(b.CommentLines[0], std::string(76, 'x'));
    EXPECT_EQ(b.CommentLines[1], "xxxx end" + std::string(68, ' '));
}

TEST(CountCommentLines, StopsAtTheFirstBlankLine) {
    SharedBlock b;
    // Every line gets its full width first, so that writing to character 0 below is within the
    // string.
    for (auto& l : b.CommentLines) l = std::string(76, ' ');
    b.CommentLines[0][0] = 'a';
    b.CommentLines[2][0] = 'c';  // after a blank line: not counted
    EXPECT_EQ(countcommentlines(b), 1);
}

TEST(DisplayNumber, BlankOrMinusDigitsAndTrailingBlank) {
    // The first place holds the sign: a blank for zero and above, the minus below zero. The blank
    // at the end is there in both cases.
    EXPECT_EQ(displaynumber(90), " 90 ");
    EXPECT_EQ(displaynumber(0), " 0 ");
    EXPECT_EQ(displaynumber(-570), "-570 ");
    EXPECT_EQ(displaynumber(32767), " 32767 ");
}

TEST(ScreenAreas, BackgroundAndClearedAreas) {
    ScriptedConsole console;
    SharedBlock b;
    // A screen full of # shows exactly which cells a clear touches, because an untouched cell
    // keeps its mark.
    for (int i = 0; i < ScreenFileLines; ++i) b.ScreenLines[i] = std::string(80, '#');
    drawbackground(console, b);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(console.row(r), std::string(80, '#')) << r;
    clearheader(console);
    // The header clear covers columns 2 to 77 only and leaves 78 to 80 alone, unlike the body and
    // bottom clears, which reach column 79.
    EXPECT_EQ(console.row(2), "#" + std::string(76, ' ') + "###");
    clearbody(console);
    clearbottom(console);
    for (int r : {5, 19, 22, 24}) EXPECT_EQ(console.row(r), "#" + std::string(78, ' ') + "#") << r;
    EXPECT_EQ(console.row(20), std::string(80, '#'));
    EXPECT_EQ(console.row(4), std::string(80, '#'));
}

TEST(ScreenAreas, LongMessagesWrapAtBlanksOntoTheRowsBelow) {
    ScriptedConsole console;
    const std::string saved = "The word could not be saved completely: The file could not be written. Is the disk full?";
    // The result is the first row below the text: rows 22 and 23 are used, so 24 comes back.
    EXPECT_EQ(printwrapped(console, 22, 3, saved), 24);
    // The row starts with two blanks because the text begins in column 3. Up to "Is" it has 73
    // characters; " the" would make it 77, which no longer fits.
    EXPECT_EQ(console.row(22), "  The word could not be saved completely: The file could not be written. Is");
    EXPECT_EQ(console.row(23), "  the disk full?");

    // Never past the last row allowed; a text that fits is written as it is.
    ScriptedConsole small;
    const std::string words = std::string(70, 'x') + " " + std::string(70, 'y') + " " + std::string(70, 'z');
    // With 23 as the last row, the x and y words take rows 22 and 23 and the z word is dropped.
    // The result is still the row after the last one written.
    EXPECT_EQ(printwrapped(small, 22, 3, words, 23), 24);
    EXPECT_EQ(small.row(22), "  " + std::string(70, 'x'));
    EXPECT_EQ(small.row(23), "  " + std::string(70, 'y'));
    EXPECT_EQ(small.row(24), "");
    EXPECT_EQ(printwrapped(small, 24, 3, "short  "), 25);
    EXPECT_EQ(small.text(24, 3, 9), "short  ");
}

}  // namespace
}  // namespace numerika
