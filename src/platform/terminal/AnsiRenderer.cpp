// Changed-cell rendering to ANSI/xterm sequences.
#include "platform/terminal/AnsiRenderer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace numerika {

namespace {
// Rows and columns count from 1, so at(1, 1) is 0 and at(2, 1) is ScreenCols; nothing checks the
// range here.
std::size_t at(int row, int col) { return static_cast<std::size_t>((row - 1) * ScreenCols + (col - 1)); }
}  // namespace

// For attribute 0x1E the foreground 14 becomes ANSI 11 and the background 1 becomes 4: "93;44"
// with sixteen colours, "1;33;44" with eight.
std::string sgrfor(std::uint8_t attr, bool sixteencolours) {
    const int fg = biostoansi(attr & 0x0F);
    const int bg = biostoansi((attr >> 4) & 0x07);
    std::string s = "\x1b[";
    if (sixteencolours) {
        s += std::to_string(fg >= 8 ? 90 + (fg & 7) : 30 + fg);
    } else {
        // No reset is sent between colours, so 22 has to cancel the bold that an earlier bright
        // cell left on.
        s += fg >= 8 ? "1;" : "22;";
        s += std::to_string(30 + (fg & 7));
    }
    s += ';';
    s += std::to_string(40 + bg);
    s += 'm';
    return s;
}

Cell pointercell(Cell under, const PointerView& p) {
    const auto word = static_cast<std::uint16_t>((under.attr << 8) | under.ch);
    // With the default masks, an 'A' in 0x07 is the word 0x0741 and comes out as 0x7041: the same
    // character with its colours swapped.
    const auto shown = static_cast<std::uint16_t>((word & p.screenmask) ^ p.cursormask);
    return Cell{static_cast<std::uint8_t>(shown & 0xFF), static_cast<std::uint8_t>(shown >> 8)};
}

// sent_ may stay stale here, because full_ makes render() draw every cell without comparing.
void AnsiRenderer::invalidate() {
    full_ = true;
    attr_ = -1;
    termrow_ = termcol_ = 0;
    visible_ = -1;
    shape_ = -1;
    pointer_.reset();
}

void AnsiRenderer::assume(const std::array<Cell, ScreenRows * ScreenCols>& cells) {
    invalidate();
    // Must follow invalidate(), which sets full_; the unknown colour and cursor position it leaves
    // make the first cell drawn send both.
    full_ = false;
    sent_ = cells;
}

std::string AnsiRenderer::movement(int row, int col) const {
    if (row == termrow_ && col == termcol_) return {};
    std::string s = "\x1b[";
    if (row == termrow_ && col > termcol_ && termcol_ != 0 && col - termcol_ <= 4) {
        // cursor forward is shorter than a full position
        if (col - termcol_ > 1) s += std::to_string(col - termcol_);
        s += 'C';
    } else {
        s += std::to_string(row);
        s += ';';
        s += std::to_string(col);
        s += 'H';
    }
    return s;
}

void AnsiRenderer::moveto(int row, int col, std::string& out) {
    out += movement(row, col);
    termrow_ = row;
    termcol_ = col;
}

// Appends nothing and leaves the cursor alone unless the whole gap qualifies. Three ASCII cells (3
// bytes) beat a 4-byte "ESC[3C"; a tie goes to the move.
bool AnsiRenderer::rewritegap(int row, int col, std::string& out) {
    if (row != termrow_ || termcol_ == 0 || col <= termcol_) return false;
    const std::size_t movebytes = movement(row, col).size();
    std::string cells;
    for (int c = termcol_; c < col; ++c) {
        // The terminal shows these cells already: sent_ is what it has.
        const Cell shown = sent_[at(row, c)];
        if (shown.attr != attr_) return false;
        cp437::appendutf8(cells, cp437::drawable(shown.ch));
        if (cells.size() >= movebytes) return false;
    }
    out += cells;
    termcol_ = col;
    return true;
}

void AnsiRenderer::draw(int row, int col, Cell want, std::string& out) {
    if (!rewritegap(row, col, out)) moveto(row, col, out);
    if (attr_ != want.attr) {
        out += sgrfor(want.attr, sixteen_);
        attr_ = want.attr;
    }
    cp437::appendutf8(out, cp437::drawable(want.ch));
    // This is the cell as shown, pointer colours included, so once the pointer leaves, the
    // comparison in render() finds a difference and restores it.
    sent_[at(row, col)] = want;
    // Autowrap is off, so the cursor stays on the last column after it.
    termcol_ = col < ScreenCols ? col + 1 : 0;
}

void AnsiRenderer::render(const ScreenBuffer& screen, const CursorView& cursor,
                          const std::optional<PointerView>& pointer, std::string& out) {
    if (full_) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        // The reset leaves the terminal's default colours, which match no attribute byte for
        // certain, so the first cell must send its own.
        attr_ = -1;
        termrow_ = termcol_ = 1;
    }
    const auto wanted = [&](int r, int c) {
        const Cell under = screen.get(r, c);
        return pointer && pointer->row == r && pointer->col == c ? pointercell(under, *pointer) : under;
    };
    for (int r = 1; r <= ScreenRows; ++r) {
        // An empty range, first beyond last, which the min and max below can widen correctly from
        // nothing.
        int first = ScreenCols + 1, last = 0;
        if (full_) {
            first = 1;
            last = ScreenCols;
        } else if (const auto& d = screen.damage(r); d.dirty()) {
            first = d.first;
            last = d.last;
        }
        // The old pointer cell needs a visit even when the screen has no damage there, or the
        // pointer would leave a trail.
        for (const auto& p : {pointer_, pointer})
            if (p && p->row == r) {
                first = std::min(first, p->col);
                last = std::max(last, p->col);
            }
        for (int c = first; c <= last; ++c) {
            const Cell want = wanted(r, c);
            if (full_ || sent_[at(r, c)] != want) draw(r, c, want, out);
        }
    }
    full_ = false;
    pointer_ = pointer;

    // Comes after the cells, since drawing them moves the terminal's cursor.
    if (cursor.visible) {
        moveto(cursor.row, cursor.col, out);
        if (shapes_) {
            // Blinking underline for a low bar, blinking block for a tall cursor.
            const int shape = cursor.startline >= 5 ? 3 : 1;
            if (shape != shape_) {
                out += "\x1b[" + std::to_string(shape) + " q";
                shape_ = shape;
            }
        }
        if (visible_ != 1) out += "\x1b[?25h";
        visible_ = 1;
    } else if (visible_ != 0) {
        out += "\x1b[?25l";
        visible_ = 0;
    }
}

}  // namespace numerika
