// Rendering the cell memory to terminal bytes: BIOS colours in ANSI order,
// glyphs for control codes, only changed cells sent, the mouse pointer drawn
// by its masks without touching the cells.
#include <gtest/gtest.h>

#include "platform/terminal/AnsiRenderer.h"

using namespace numerika;

namespace {
std::string frame(AnsiRenderer& r, ScreenBuffer& s, CursorView cursor = {1, 1, false},
                  std::optional<PointerView> pointer = std::nullopt) {
    std::string out;
    r.render(s, cursor, pointer, out);
    s.cleardamage();
    return out;
}
}  // namespace

TEST(AnsiRenderer, BiosColoursSwapRedAndBlue) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(biostoansi(c), expected[c]) << "BIOS colour " << c;
    EXPECT_EQ(sgrfor(0x1E, true), "\x1b[93;44m");   // yellow on blue
    EXPECT_EQ(sgrfor(0x4F, true), "\x1b[97;41m");   // bright white on red
    EXPECT_EQ(sgrfor(0x07, true), "\x1b[37;40m");   // white on black
    EXPECT_EQ(sgrfor(0x1E, false), "\x1b[1;33;44m");  // 8 colours: bright is bold
    EXPECT_EQ(sgrfor(0x34, false), "\x1b[22;31;46m");  // red on cyan, not bold
    EXPECT_EQ(sgrfor(0x9E, true), sgrfor(0x1E, true));  // blink bit ignored
}

TEST(AnsiRenderer, FirstFrameClearsAndDrawsEveryCellAsAGlyph) {
    ScreenBuffer s;
    s.set(1, 1, Cell{3, 0x07});    // heart
    s.set(1, 2, Cell{27, 0x07});   // arrow, not a raw Escape
    s.set(1, 3, Cell{0, 0x07});    // NUL as a blank
    s.set(1, 4, Cell{201, 0x07});
    AnsiRenderer r(true, true);
    const std::string out = frame(r, s);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_NE(out.find("\xe2\x99\xa5\xe2\x86\x90 \xe2\x95\x94"), std::string::npos);
    // No raw control byte other than the Escapes that begin sequences.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 32) {
            ASSERT_EQ(c, 0x1B) << "raw control byte at " << i;
            ASSERT_LT(i + 1, out.size());
            ASSERT_EQ(out[i + 1], '[') << "escape not followed by '[' at " << i;
        }
    }
    EXPECT_EQ(out.find("\x1b[?25l"), out.size() - 6);  // hidden cursor
}

TEST(AnsiRenderer, OneCellChangeSendsTensOfBytes) {
    ScreenBuffer s;
    AnsiRenderer r(true, true);
    frame(r, s, {10, 10, true});
    EXPECT_EQ(frame(r, s, {10, 10, true}), "");  // nothing changed, nothing sent
    s.set(12, 40, Cell{219, 0x1E});
    const std::string out = frame(r, s, {10, 10, true});
    EXPECT_EQ(out, "\x1b[12;40H\x1b[93;44m\xe2\x96\x88\x1b[10;10H");
    s.set(12, 40, Cell{219, 0x1E});  // same value written again: no damage
    EXPECT_EQ(frame(r, s, {10, 10, true}), "");
}

TEST(AnsiRenderer, CursorShapeAndVisibility) {
    ScreenBuffer s;
    AnsiRenderer r(true, true);
    std::string out = frame(r, s, {5, 6, true, 6, 7});
    EXPECT_NE(out.find("\x1b[5;6H\x1b[3 q\x1b[?25h"), std::string::npos);  // low bar: underline
    out = frame(r, s, {5, 6, true, 1, 7});
    EXPECT_EQ(out, "\x1b[1 q");  // tall: block, sent only when it changes
    EXPECT_EQ(frame(r, s, {5, 6, false, 1, 7}), "\x1b[?25l");
    AnsiRenderer plain(true, false);  // a terminal without shapes gets none
    EXPECT_EQ(frame(plain, s, {5, 6, true, 1, 7}).find(" q"), std::string::npos);
}

TEST(AnsiRenderer, PointerIsDrawnByItsMasksAndErasedWhenItMoves) {
    ScreenBuffer s;
    s.set(3, 4, Cell{'A', 0x1E});
    s.set(3, 5, Cell{'B', 0x1E});
    EXPECT_EQ(pointercell(Cell{'A', 0x1E}, PointerView{}), (Cell{'A', 0x61}));  // colours inverted, bright cleared
    AnsiRenderer r(true, false);
    frame(r, s);
    const std::string on = frame(r, s, {1, 1, false}, PointerView{3, 4});
    EXPECT_EQ(on, "\x1b[3;4H\x1b[34;43mA");  // blue on brown
    EXPECT_EQ(s.get(3, 4), (Cell{'A', 0x1E}));  // cell memory untouched
    const std::string moved = frame(r, s, {1, 1, false}, PointerView{3, 5});
    EXPECT_EQ(moved, "\x1b[3;4H\x1b[93;44mA\x1b[34;43mB");
    EXPECT_EQ(frame(r, s, {1, 1, false}), "\x1b[3;5H\x1b[93;44mB");  // hidden: cell restored
}

TEST(AnsiRenderer, AssumedHandoverScreenSendsNothing) {
    ScreenBuffer s;
    s.set(7, 7, Cell{'x', 0x4F});
    AnsiRenderer r(true, false);
    r.assume(s.cells());
    s.cleardamage();
    s.set(7, 8, Cell{'y', 0x4F});
    EXPECT_EQ(frame(r, s), "\x1b[7;8H\x1b[97;41my\x1b[?25l");
}

// Between two changed cells of a row, a few unchanged cells in the colour
// already set are sent again when that is shorter than moving over them.
TEST(AnsiRenderer, ShortGapsOfTheSameColourAreRewrittenRatherThanMovedOver) {
    struct Case {
        int gap;
        std::uint8_t ch, attr;  // of the unchanged cells between
        std::string between;    // what the renderer sends for them
    };
    const Case cases[] = {
        {1, 'x', 0x07, "x"},
        {3, 'x', 0x07, "xxx"},
        {4, 'x', 0x07, "\x1b[4C"},        // four bytes either way: the move
        {1, 'x', 0x1E, "\x1b[C"},         // another colour would need its SGR
        {1, 201, 0x07, "\x1b[C"},         // a three-byte glyph is no shorter
        {2, 201, 0x07, "\x1b[2C"},
        {6, 'x', 0x07, "xxxxxx"},         // shorter than the full position
        {7, 'x', 0x07, "\x1b[5;18H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        ScreenBuffer s;
        for (int k = 1; k <= c.gap; ++k) s.set(5, 10 + k, Cell{c.ch, c.attr});
        AnsiRenderer r(true, true);
        frame(r, s);
        s.set(5, 10, Cell{'Y', 0x07});
        s.set(5, 11 + c.gap, Cell{'Z', 0x07});
        EXPECT_EQ(frame(r, s), "\x1b[5;10HY" + c.between + "Z");
    }
}
