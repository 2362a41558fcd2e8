// The paragraph editor on the scripted console (a 3 x 20 text area).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ScriptedConsole.h"
#include "toolkit/edittest.h"

using namespace numerika;

namespace {

// Rectangle rows 5..9, columns 10..33: text rows 6..8, columns 12..31.
constexpr int Top = 5, LeftCol = 10, Bottom = 9, RightCol = 33;
// The text columns run from LeftCol + 2 = 12 to RightCol - 2 = 31, which makes 20.
constexpr int W = 20;

std::string padded(std::string s) {
    // A longer string would be cut to W here without notice, so expected lines must not exceed 20
    // characters.
    s.resize(W, ' ');
    return s;
}

// Line and column count from 1 within the text area. The zeros remain if the check never ran, and
// no case expects them.
struct Area {
    std::vector<std::string> lines;  // the three text lines just before the final Escape
    int line = 0;
    int column = 0;
};

// One row of the key table: the text handed in, the keys, then the screen and cursor before
// Escape, the string handed back and the frequencies of the tones sounded.
struct ParagraphCase {
    const char* name;
    std::string entry;
    std::vector<int> keys;  // the final Escape is added
    std::vector<std::string> lines;  // unpadded; compared padded to W
    int line, column;
    std::string result;
    std::vector<int> tones;
};

// Runs one editing session from start to end. The keys, a check and Escape are queued first, and
// EDITTEST then works through them; it changes text, a copy, which is returned. Area therefore
// holds what the user saw, and the result what the caller gets.
std::string runedittest(ScriptedConsole& con, std::string text, const std::vector<int>& keys, Area& area) {
    for (int k : keys) con.key(k);
    // Queued before Escape so that the area is read while the editor is still active; afterwards
    // the cursor is back at the caller's place.
    con.check([&area](ScriptedConsole& c) {
        area.lines.clear();
        for (int r = Top + 1; r < Bottom; ++r) area.lines.push_back(c.text(r, LeftCol + 2, RightCol - 2));
        area.line = c.cursorrow() - Top;
        // Screen column 12 becomes 12 - 10 - 1 = 1.
        area.column = c.cursorcol() - LeftCol - 1;
    });
    con.key(key::Escape);
    EDITTEST(con, text, Top, LeftCol, Bottom, RightCol);
    return text;
}

std::vector<int> typed(const std::string& s) {
    std::vector<int> k;
    // Going through unsigned char keeps codes above 127 positive, as key codes have to be.
    for (unsigned char c : s) k.push_back(c);
    return k;
}

// Joins key lists so that a table row can be built from named keys, repeated keys and typed text.
// The first list is taken by value and extended.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(EditTest, KeyTable) {
    using namespace key;
    const std::string fox = "the quick brown fox jumps over";
    const std::vector<ParagraphCase> cases = {
        {"wraps at 20 columns", fox, {}, {"the quick brown fox", "jumps over", ""}, 1, 1, fox, {}},
        {"a 25-character word is cut after 20", "abcdefghijklmnopqrstuvwxy", {},
         {"abcdefghijklmnopqrst", "uvwxy", ""}, 1, 1, "abcdefghijklmnopqrst uvwxy", {}},
        {"text beyond the area is dropped", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn", {},
         {"aaaa bbbb cccc dddd", "eeee ffff gggg hhhh", "iiii jjjj kkkk llll"}, 1, 1,
         "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", {}},
        {"lines a and b come back as one line", "", {'a', Enter, 'b'}, {"a", "b", ""}, 2, 2, "a b", {}},
        {"words at a line break are joined by one blank", fox, {Down, ' ', ' '},
         {"the quick brown fox", "  jumps over", ""}, 2, 3, fox, {}},
        {"enter splits the line at the cursor", fox, {Right, Right, Right, Right, Enter},
         {"the", "quick brown fox", "jumps over"}, 2, 1, fox, {}},
        {"enter on the last line beeps", "", {Down, Down, Enter}, {"", "", ""}, 3, 1, "", {999}},
        {"enter beeps while the last line holds text", "", {Down, Down, 'z', Up, Up, Enter},
         {"", "", "z"}, 1, 2, "z", {999}},
        {"ctrl+y on the last line only goes to column 1", fox, {Down, Down, 'x', CtrlY},
         {"the quick brown fox", "jumps over", "x"}, 3, 1, fox + " x", {}},
        {"ctrl+y deletes the line and pulls the rest up", fox, {End, CtrlY},
         {"jumps over", "", ""}, 1, 1, "jumps over", {}},
        {"ctrl+q ctrl+y does nothing and keeps the prefix", "abcdefgh", {Right, Right, Right, CtrlQ, CtrlY, 'y'},
         {"abc", "", ""}, 1, 4, "abc", {}},
        {"ctrl+q y blanks to the end of the line", fox, {Right, Right, Right, CtrlQ, 'y'},
         {"the", "jumps over", ""}, 1, 4, "the jumps over", {}},
        {"delete touches only the current line", fox, {Delete, Delete, Delete, Delete},
         {"quick brown fox", "jumps over", ""}, 1, 1, "quick brown fox jumps over", {}},
        {"backspace at column 1 re-flows the following lines", "aaaa bbbb cccc dddd eeee",
         {Delete, Delete, Delete, Delete, Delete, Backspace}, {"bbbb cccc dddd eeee", "", ""}, 1, 1,
         "bbbb cccc dddd eeee", {}},
        {"backspace removes the character before the cursor", fox, {Right, Right, Backspace},
         {"te quick brown fox", "jumps over", ""}, 1, 2, "te quick brown fox jumps over", {}},
        {"typing into a full line wraps its last word", "aaaa bbbb cccc dddd eeee", typed("xyz"),
         {"xyzaaaa bbbb cccc", "dddd eeee", ""}, 1, 4, "xyzaaaa bbbb cccc dddd eeee", {}},
        {"overwrite at column 20 goes on to the next line", "", std::vector<int>{Insert, End} + std::vector<int>(19, Right) + typed("ab"),
         {"                   a", "b", ""}, 2, 2, "a b", {}},
        {"overwrite at column 20 of the last line stays there", "", std::vector<int>{Insert, Down, Down, End} +
         std::vector<int>(19, Right) + typed("ab"), {"", "", "                   b"}, 3, 20, "b", {}},
        {"other keys beep", "", {Tab, F1}, {"", "", ""}, 1, 1, "", {999, 999}},
    };
    for (const auto& c : cases) {
        // A new console for each row, so the insert mode, tones and cursor of one case cannot
        // reach the next.
        ScriptedConsole con;
        Area area;
        const std::string result = runedittest(con, c.entry, c.keys, area);
        std::vector<std::string> expected;
        for (const auto& l : c.lines) expected.push_back(padded(l));
        EXPECT_EQ(area.lines, expected) << c.name;
        EXPECT_EQ(area.line, c.line) << c.name;
        EXPECT_EQ(area.column, c.column) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        // Just the frequencies are compared; an empty list means that the keys passed without a
        // beep.
        std::vector<int> tones;
        for (const auto& t : con.tones()) tones.push_back(t.hz);
        EXPECT_EQ(tones, c.tones) << c.name;
    }
}

TEST(EditTest, CursorMovesAcrossLines) {
    using namespace key;
    struct Case {
        const char* name;
        std::vector<int> keys;
        int line, column;
    } cases[] = {
        {"left from column 1 goes to column 20 above", {Down, Left}, 1, 20},
        {"left on line 1 column 1 stays", {Left}, 1, 1},
        {"end on a full line is past its last column", {End}, 1, 21},
        {"right from column 20 goes to column 1 below", {End, Left, Right}, 2, 1},
        {"right from column 21 goes to column 1 below", {End, Right}, 2, 1},
        {"right at the end of the last line stays", {Down, Down, End, Left, Right, Right}, 3, 20},
        {"up and down keep the column", {Right, Right, Down, Down, Down, Up}, 2, 3},
        {"end after the last word", {Down, End}, 2, 10},
        {"ctrl+right stops at column 20", {Down, CtrlRight, CtrlRight}, 2, 20},
        {"ctrl+left to the word start", {Down, CtrlRight, CtrlRight, CtrlLeft}, 2, 6},
    };
    for (const auto& c : cases) {
        ScriptedConsole con;
        Area area;
        runedittest(con, std::string(20, 'a') + " bbbb cccc " + std::string(20, 'd'), c.keys, area);
        EXPECT_EQ(area.line, c.line) << c.name;
        EXPECT_EQ(area.column, c.column) << c.name;
    }
}

TEST(EditTest, PrintsInTheColourOnEntryAndPutsTheCursorBackHidden) {
    ScriptedConsole con;
    // Colour 15 on 4 is the attribute 4 * 16 + 15 = 0x4F expected below.
    con.color(15, 4);
    // A place outside the rectangle, so that a cursor left behind in the text would be noticed.
    con.locate(2, 3);
    Area area;
    // These two entries go in ahead of those runedittest adds, so the check sees the cursor
    // directly after Insert.
    con.keys({key::Insert});
    con.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.cursorstart(), 1);  // overwrite shape
        EXPECT_TRUE(c.cursorvisible());
    });
    const std::string result = runedittest(con, "hello", {}, area);
    EXPECT_EQ(result, "hello");
    // The first and the last text cell: the colour has to fill the whole area, not just the five
    // letters.
    EXPECT_EQ(con.attrat(Top + 1, LeftCol + 2), 0x4F);
    EXPECT_EQ(con.attrat(Bottom - 1, RightCol - 2), 0x4F);
    EXPECT_EQ(con.attrat(Top + 1, LeftCol + 1), 0x07);  // the margin is the caller's
    EXPECT_EQ(con.cursorrow(), 2);
    EXPECT_EQ(con.cursorcol(), 3);
    EXPECT_FALSE(con.cursorvisible());
}

TEST(EditTest, AnyKeySequenceKeepsTheCursorInTheAreaAndReturnsOneLine) {
    using namespace key;
    // The blank is listed twice to make it more likely, since runs of blanks are what the joining
    // of lines must remove. 'y' is there to follow CtrlQ as a command.
    const std::vector<int> pool = {'a', 'b', 'y', ' ', ' ', 255, Insert, Backspace, Delete, Left, Right, Up, Down,
                                   Home, End, Enter, CtrlLeft, CtrlRight, CtrlY, CtrlQ, Tab};
    // The fixed seed makes a failing sequence come up again on the next run. The plain remainder
    // below keeps it the same across standard libraries, which a distribution would not promise.
    std::mt19937 gen(11);
    for (int round = 0; round < 200; ++round) {
        ScriptedConsole con;
        for (int k = 0; k < 80; ++k) {
            con.key(pool[gen() % pool.size()]);
            // A check after each key catches a cursor that leaves the area and comes back before
            // the end.
            con.check([](ScriptedConsole& c) {
                ASSERT_GE(c.cursorrow(), Top + 1);
                ASSERT_LE(c.cursorrow(), Bottom - 1);
                ASSERT_GE(c.cursorcol(), LeftCol + 2);
                ASSERT_LE(c.cursorcol(), RightCol - 1);  // column W+1 at most
            });
        }
        con.key(Escape);
        // Odd rounds start with text on three lines, even rounds with an empty area, so keys meet
        // both full and blank lines.
        std::string text = round % 2 ? "the quick brown fox jumps over the lazy dog again and again" : "";
        EDITTEST(con, text, Top, LeftCol, Bottom, RightCol);
        // Whatever blanks were typed, the result has single blanks between words and none at
        // either end.
        ASSERT_EQ(text.find("  "), std::string::npos) << text;
        ASSERT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' ')) << text;
        // At most 3 * 20 + 2 = 62 characters.
        ASSERT_LE(text.size(), 3u * W + 2) << text;  // three lines and two joining blanks
    }
}
