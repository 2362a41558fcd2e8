// SHADOW, CLRWINDW, DRAWFRAME and CENTERTEXT, all through the print path.
#include "toolkit/drawing.h"

#include <algorithm>

#include "toolkit/halfeven.h"

namespace numerika {

namespace {

// Draws shadows, blank areas, frames and centred text by printing characters at given positions.
// SHADOW goes cell by cell and uses this test to skip those off the screen, CLRWINDW clips its
// rectangle first, and DRAWFRAME passes its positions on unclipped. SHADOW leaves 8 on 0 as the
// current colour, so set the colour again before a frame or centred text.
bool onscreen(int row, int col) { return row >= 1 && row <= ScreenRows && col >= 1 && col <= ScreenCols; }

// Reprints a cell's own character in dark grey on black. Printing at the
// last cell of the screen does not scroll.
void darken(Console& console, int row, int col) {
    if (!onscreen(row, col)) return;
    const char ch = static_cast<char>(console.cell(row, col).ch);
    console.color(8, 0);
    console.locate(row, col);
    console.print(std::string_view(&ch, 1));
}

}  // namespace

void SHADOW(Console& console, int top, int left, int bottom, int right) {
    for (int r = top + 1; r <= bottom + 1; ++r) {
        darken(console, r, right + 1);
        darken(console, r, right + 2);
    }
    for (int c = left + 2; c <= right; ++c) darken(console, bottom + 1, c);
}

void CLRWINDW(Console& console, int top, int left, int bottom, int right, int fg, int bg) {
    console.showcursor(false);
    console.color(fg, bg);
    const int c1 = std::max(left, 1);
    const int c2 = std::min(right, ScreenCols);
    // Without this return, a rectangle lying wholly beside the screen could make the width
    // negative, and the cast would turn that into a huge string length.
    if (c2 < c1) return;
    const std::string blanks(static_cast<std::size_t>(c2 - c1 + 1), ' ');
    for (int r = std::max(top, 1); r <= std::min(bottom, ScreenRows); ++r) console.printat(r, c1, blanks);
}

void DRAWFRAME(Console& console, int top, int left, int bottom, int right) {
    const auto w = static_cast<std::size_t>(std::max(right - left - 1, 0));
    const std::string across(w, '\xCD');
    console.printat(top, left, "\xC9" + across + "\xBB");
    for (int r = top + 1; r <= bottom - 1; ++r) {
        console.printat(r, left, "\xBA");
        console.printat(r, right, "\xBA");
    }
    console.printat(bottom, left, "\xC8" + across + "\xBC");
}

void CENTERTEXT(Console& console, int row, const std::string& text) {
    // 40 - length / 2 == (80 - length) / 2
    const long col = halfeven(80 - static_cast<long>(text.size()), 2);
    // 75 characters give 2.5, rounded to column 2; 80 or more give 0 or less, raised to column 1.
    console.printat(row, static_cast<int>(std::max(col, 1L)), text);
}

}  // namespace numerika
