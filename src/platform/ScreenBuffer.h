// The 80 x 25 text-screen cell memory shared by both consoles, with the
// damaged column range of each row so a renderer sends only changed cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace numerika {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenCols = 80;

// One screen cell: a code page 437 character and an attribute byte
// (background in the high nibble, foreground in the low nibble).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
public:
    ScreenBuffer();

    // Rows and columns are 1-based; out-of-range positions read a blank cell
    // and ignore writes.
    Cell get(int row, int col) const;
    void set(int row, int col, Cell cell);

    // Row as raw code page 437 bytes (80 characters) or as attribute bytes.
    std::string text(int row) const;
    std::string attributes(int row) const;

    // Damage tracking: the columns of a row written since the last clear.
    // first > last means the row is clean.
    struct Damage {
        int first = ScreenCols + 1;
        int last = 0;
        bool dirty() const { return first <= last; }
    };
    const Damage& damage(int row) const { return damage_[static_cast<std::size_t>(row - 1)]; }
    void cleardamage();
    void damageall();

    const std::array<Cell, ScreenRows * ScreenCols>& cells() const { return cells_; }

private:
    std::array<Cell, ScreenRows * ScreenCols> cells_{};
    std::array<Damage, ScreenRows> damage_{};
};

}  // namespace numerika
