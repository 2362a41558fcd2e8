// Turns the cell memory into the bytes an ANSI terminal needs to show it:
// only the cells that differ from what was last sent, each as its code page
// 437 glyph in UTF-8 with the BIOS colours in SGR form. Pure (writes into a
// string), so the output is testable byte by byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ScreenBuffer.h"

namespace numerika {

// BIOS numbers colours blue 1, green 2, red 4; ANSI red 1, green 2, blue 4.
constexpr int biostoansi(int colour) {
    return (colour & 0x8) | ((colour & 0x1) << 2) | (colour & 0x2) | ((colour & 0x4) >> 2);
}

// The SGR sequence for an attribute byte (background in the high nibble,
// blink bit ignored). With 16 colours a bright foreground is 90..97; with 8
// it is bold on 30..37.
std::string sgrfor(std::uint8_t attr, bool sixteencolours);

struct CursorView {
    int row = 1, col = 1;  // 1-based cell
    bool visible = true;
    int startline = 6, endline = 7;  // the 8-line cell's scan lines
};

// The mouse text pointer: the cell under it drawn as (word AND screenmask)
// XOR cursormask, with the character in the low byte of the word.
struct PointerView {
    int row = 1, col = 1;
    std::uint16_t screenmask = 0x77FF;
    std::uint16_t cursormask = 0x7700;
};

Cell pointercell(Cell under, const PointerView& p);

class AnsiRenderer {
public:
    AnsiRenderer(bool sixteencolours, bool cursorshapes)
        : sixteen_(sixteencolours), shapes_(cursorshapes) {}

    // The terminal's content is unknown (start, resize): the next render
    // clears it and sends every cell.
    void invalidate();
    // The terminal already shows these cells in the default state a handed
    // over screen is left in (no pointer, colours unknown).
    void assume(const std::array<Cell, ScreenRows * ScreenCols>& cells);

    // Appends the bytes for the cells damaged in screen (and the pointer's
    // old and new cells) that differ from the last-sent copy, then the
    // cursor. The caller clears the screen's damage afterwards.
    void render(const ScreenBuffer& screen, const CursorView& cursor, const std::optional<PointerView>& pointer,
                std::string& out);

private:
    // The shortest sequence that takes the cursor from where it is.
    std::string movement(int row, int col) const;
    void moveto(int row, int col, std::string& out);
    // Crosses the unchanged cells before col by sending them again, when
    // they are in the current colour and cost fewer bytes than the move.
    bool rewritegap(int row, int col, std::string& out);
    void draw(int row, int col, Cell want, std::string& out);

    bool sixteen_;
    bool shapes_;
    bool full_ = true;  // next render repaints everything
    std::array<Cell, ScreenRows * ScreenCols> sent_{};
    int attr_ = -1;               // the terminal's current SGR, -1 unknown
    int termrow_ = 0, termcol_ = 0;  // the terminal cursor, 0 unknown
    int visible_ = -1;            // cursor shown 1 / hidden 0 / unknown -1
    int shape_ = -1;              // DECSCUSR sent, -1 unknown
    std::optional<PointerView> pointer_;  // where the pointer was drawn
};

}  // namespace numerika
