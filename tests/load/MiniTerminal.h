// A strict little terminal for checking what the renderer sends: it knows
// only the sequences the renderer may emit (cursor position and forward,
// clear, SGR colours, cursor shown/hidden and its shape) and strict UTF-8
// text, places each glyph in an 80 x 25 grid, and records as an error any
// other escape, any C0 or C1 control character and any malformed UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScreenBuffer.h"

namespace numerika::load {

struct TermGlyph {
    char32_t glyph = U' ';
    int fg = 7;  // ANSI colour 0..15 (bold or 90..97 counted as bright)
    int bg = 0;  // ANSI colour 0..7
};

class MiniTerminal {
public:
    void feed(std::string_view bytes);

    const TermGlyph& at(int row, int col) const {
        return grid_[static_cast<std::size_t>((row - 1) * ScreenCols + (col - 1))];
    }
    bool cursorvisible() const { return visible_; }
    int cursorrow() const { return row_; }
    int cursorcol() const { return col_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void sequence(std::string_view params, char intermediate, char final);
    void sgr(std::string_view params);
    void put(char32_t u);
    void error(std::string text);

    std::array<TermGlyph, ScreenRows * ScreenCols> grid_{};
    int row_ = 1, col_ = 1;
    int fg_ = 7, bg_ = 0;
    bool bold_ = false, bright_ = false;
    bool visible_ = true;
    std::vector<std::string> errors_;
    std::size_t offset_ = 0;    // bytes fed before this feed()
    std::size_t position_ = 0;  // of the byte being read, for the error messages
};

}  // namespace numerika::load
