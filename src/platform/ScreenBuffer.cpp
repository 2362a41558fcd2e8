// Cell memory with per-row damage ranges.
#include "platform/ScreenBuffer.h"

#include <algorithm>

namespace numerika {

namespace {
// Keeps the screen as one row-by-row cell array and, for each row, the span of columns that
// changed. Positions given to get and set are 1-based and pass the bounds check here before they
// become an array index. Writes widen a row's span until the damage is cleared, and a new buffer
// starts with every row damaged.
bool inside(int row, int col) {
    return row >= 1 && row <= ScreenRows && col >= 1 && col <= ScreenCols;
}
std::size_t offset(int row, int col) {
    return static_cast<std::size_t>((row - 1) * ScreenCols + (col - 1));
}
}  // namespace

ScreenBuffer::ScreenBuffer() { damageall(); }

Cell ScreenBuffer::get(int row, int col) const {
    if (!inside(row, col)) return Cell{};
    return cells_[offset(row, col)];
}

void ScreenBuffer::set(int row, int col, Cell cell) {
    if (!inside(row, col)) return;
    Cell& target = cells_[offset(row, col)];
    // Writing an equal cell again must not mark the row.
    if (target == cell) return;
    target = cell;
    Damage& d = damage_[static_cast<std::size_t>(row - 1)];
    // On a clean row (81..0) a write at column 5 gives 5..5, and one at 9 then gives 5..9.
    d.first = std::min(d.first, col);
    d.last = std::max(d.last, col);
}

std::string ScreenBuffer::text(int row) const {
    std::string out;
    out.reserve(ScreenCols);
    for (int col = 1; col <= ScreenCols; ++col) out.push_back(static_cast<char>(get(row, col).ch));
    return out;
}

std::string ScreenBuffer::attributes(int row) const {
    std::string out;
    out.reserve(ScreenCols);
    for (int col = 1; col <= ScreenCols; ++col) out.push_back(static_cast<char>(get(row, col).attr));
    return out;
}

void ScreenBuffer::cleardamage() { damage_.fill(Damage{}); }

void ScreenBuffer::damageall() { damage_.fill(Damage{1, ScreenCols}); }

}  // namespace numerika
