// WINDOWS: checks, saves the covered area, draws border, shadow, title,
// lines and footer through the print path, then runs the mode.
#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/fatal.h"
#include "toolkit/windowmenu.h"

namespace numerika {

namespace {

// The member order is the order of the characters in each row of Borders, so the two must change
// together.
struct Border {
    char topleft, topright, bottomleft, bottomright, vertical, horizontal;
};

// Code page 437 box characters by edge type 0, 1, 2.
constexpr Border Borders[3] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'},
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'},
};

// A title or footer centred over the border row; one longer than the inner
// width is cut to it so that the corners stay.
void centreon(Console& console, int row, int left, int right, std::string text, int fg, int bg) {
    if (text.empty()) return;
    // WINDOWS passes right = left + width + 3, so this is at least 2 and the cast never sees a
    // negative number.
    const auto inner = static_cast<std::size_t>(right - left - 1);
    if (text.size() > inner) text.resize(inner);
    // With left 10, right 21 and four characters this is 28 / 2 = 14, three border cells free on
    // each side. With five it is 27 / 2 = 13, the odd cell falling on the right.
    const int col = (left - static_cast<int>(text.size()) + right + 1) / 2;
    console.color(fg, bg);
    console.printat(row, col, text);
}

int waitforkey(Console& console) {
    for (;;) {
        // Polled before waiting, so a key that is already there is taken at once; a wake-up
        // without a key goes round again.
        if (const int k = KEYNOW(console); k != 0) return k;
        console.waitinput();
    }
}

}  // namespace

void WINDOWS(Console& console, WindowSpec& winspec, std::vector<std::string>& lines, const std::string& title,
             const std::string& footer, int mouse, std::string& buffer) {
    int videomode = 0, columns = 0, page = 0;
    VIDMODE(console, videomode, columns, page);
    const int cursorrow = console.cursorrow();
    const int cursorcol = console.cursorcol();

    if (lines.empty()) toolkitfatal(console, "Error: Windows - text array dimensioned incorrectly.");

    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    // Equal lengths let the menu repaint any item over its full width when the highlight moves.
    for (std::string& line : lines) line.resize(width, ' ');

    const long n = static_cast<long>(lines.size());
    const long m = static_cast<long>(width);
    const long top = winspec.top;
    const long left = winspec.left;
    // Two border rows enclose the text, and a border and a blank column stand on either side of
    // it: top 5, left 10 and 3 lines of 8 characters give bottom 9 and right 21.
    const long bottomlong = top + n + 1;
    const long rightlong = left + m + 3;
    // The shadow takes one more row and two more columns, so the box must end by row 24 and, on 80
    // columns, by column 78.
    if (top < 1 || left < 1 || bottomlong > 24 || rightlong > columns - 2)
        toolkitfatal(console, "Error: Windows - part of window is off the screen.");
    const int bottom = static_cast<int>(bottomlong);
    const int right = static_cast<int>(rightlong);

    float size = 0;
    // The saved area includes the shadow. For a box at rows 5..9 and columns 10..21 it is 6 rows
    // by 14 columns, 176 bytes.
    TGSIZE(winspec.top, winspec.left, bottom + 1, right + 2, size);
    buffer.assign(static_cast<std::size_t>(size), ' ');
    // Must come after the assign, since SCRSAVE copies nothing into a short buffer, and before the
    // first print, or the box itself would be saved.
    SCRSAVE(console, winspec.top, winspec.left, bottom + 1, right + 2, buffer);

    // Tested before edge is used as an index into the three rows of Borders.
    if (winspec.edge < 0 || winspec.edge > 2) toolkitfatal(console, "Error: Windows - Edge line type undefined");
    const Border& b = Borders[winspec.edge];

    console.showcursor(false);
    // Width plus the two blank margins; the corners added at each end make up the full left..right
    // span.
    const std::string across(width + 2, b.horizontal);
    const std::string blanks(width + 2, ' ');
    console.color(winspec.borderfg, winspec.borderbg);
    console.printat(winspec.top, winspec.left, b.topleft + across + b.topright);
    // Each row is printed in three pieces because the sides and the inside have their own colours;
    // print carries on where printat stopped.
    for (int r = winspec.top + 1; r <= bottom - 1; ++r) {
        console.color(winspec.borderfg, winspec.borderbg);
        console.printat(r, winspec.left, std::string(1, b.vertical));
        console.color(winspec.textfg, winspec.textbg);
        console.print(blanks);
        console.color(winspec.borderfg, winspec.borderbg);
        console.print(std::string(1, b.vertical));
    }
    console.color(winspec.borderfg, winspec.borderbg);
    console.printat(bottom, winspec.left, b.bottomleft + across + b.bottomright);
    // The shadow reads each cell under it and reprints it dark; the window
    // never covers those cells, so drawing it after the box is the same.
    SHADOW(console, winspec.top, winspec.left, bottom, right);

    // Printed after the top border because it overwrites part of it, as the footer does with the
    // bottom one.
    centreon(console, winspec.top, winspec.left, right, title, winspec.titlefg, winspec.titlebg);
    console.color(winspec.textfg, winspec.textbg);
    for (long i = 1; i <= n; ++i)
        console.printat(winspec.top + static_cast<int>(i), winspec.left + 2, lines[static_cast<std::size_t>(i - 1)]);
    centreon(console, bottom, winspec.left, right, footer, winspec.footfg, winspec.footbg);

    // windowmenu reads choice as its starting item before replacing it, so choice must not be
    // cleared ahead of this branch.
    if (winspec.mode == 1)
        winspec.choice = static_cast<std::int16_t>(waitforkey(console));
    else if (winspec.mode == 2)
        windowmenu(console, winspec, lines, mouse);
    else
        winspec.choice = 0;

    console.locate(cursorrow, cursorcol);
}

// Mode, edge, position and choice are left alone, so a window can be recoloured without losing its
// last menu result.
void setwindowcolours(WindowSpec& s, const WindowColours& c) {
    auto v = [](int x) { return static_cast<std::int16_t>(x); };
    s.borderfg = v(c.border.fg);
    s.borderbg = v(c.border.bg);
    s.textfg = v(c.text.fg);
    s.textbg = v(c.text.bg);
    s.hilitefg = v(c.hilite.fg);
    s.hilitebg = v(c.hilite.bg);
    s.titlefg = v(c.title.fg);
    s.titlebg = v(c.title.bg);
    s.footfg = v(c.foot.fg);
    s.footbg = v(c.foot.bg);
}

}  // namespace numerika
