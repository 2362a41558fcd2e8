// SCRSAVE, SCRREST and TGSIZE: cell words copied straight between a
// SavedBlock and the screen's cell memory, without the print path.
#include "toolkit/savedblock.h"

#include <cstdint>

#include "platform/LittleEndian.h"

namespace numerika {

namespace {

// The buffer is text of bytes; its corners are signed 16-bit numbers.
void put16(std::string& buffer, std::size_t at, int value) {
    // The cast keeps the low 16 bits, so -1 is stored as FF FF and get16 reads it back as -1.
    storele16(reinterpret_cast<std::uint8_t*>(buffer.data() + at), static_cast<std::uint16_t>(value));
}

int get16(const std::string& buffer, std::size_t at) {
    return loadle16signed(reinterpret_cast<const std::uint8_t*>(buffer.data() + at));
}

}  // namespace

std::size_t SavedBlock::bytes() const {
    // Answered before the casts below, because a negative row or column count would turn into a
    // huge std::size_t.
    if (bottom < top || right < left) return HeaderSize;
    const auto rows = static_cast<std::size_t>(bottom - top + 1);
    const auto cols = static_cast<std::size_t>(right - left + 1);
    // Rows 5..7 and columns 10..13 give 8 + 2 x 3 x 4 = 32 bytes.
    return HeaderSize + 2 * rows * cols;
}

std::optional<SavedBlock> SavedBlock::header(const std::string& buffer) {
    if (buffer.size() < HeaderSize) return std::nullopt;
    // Only the eight header bytes are known to be there; the caller must compare the string with
    // bytes() before reading cells.
    return SavedBlock{get16(buffer, 0), get16(buffer, 2), get16(buffer, 4), get16(buffer, 6)};
}

void SCRSAVE(Console& console, int top, int left, int bottom, int right, std::string& buffer) {
    const SavedBlock block{top, left, bottom, right};
    // Tested before the first put16, so a short buffer keeps its old contents and the loops can
    // index without checks.
    if (buffer.size() < block.bytes()) return;
    put16(buffer, 0, top);
    put16(buffer, 2, left);
    put16(buffer, 4, bottom);
    put16(buffer, 6, right);
    std::size_t at = SavedBlock::HeaderSize;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const Cell cell = console.cell(r, c);
            buffer[at++] = static_cast<char>(cell.ch);
            buffer[at++] = static_cast<char>(cell.attr);
        }
    }
}

void SCRREST(Console& console, const std::string& buffer) {
    const auto block = SavedBlock::header(buffer);
    // bytes() comes from the corners in the buffer itself, so this test keeps the reads below
    // inside the string.
    if (!block || buffer.size() < block->bytes()) return;
    std::size_t at = SavedBlock::HeaderSize;
    for (int r = block->top; r <= block->bottom; ++r) {
        for (int c = block->left; c <= block->right; ++c) {
            const auto ch = static_cast<std::uint8_t>(buffer[at++]);
            const auto attr = static_cast<std::uint8_t>(buffer[at++]);
            console.setcell(r, c, Cell{ch, attr});  // ignored off the screen
        }
    }
}

void TGSIZE(int top, int left, int bottom, int right, float& size) {
    // The 2.0 makes the product a double before it is narrowed to the caller's float.
    size = static_cast<float>(2.0 * (bottom - top + 1) * (right - left + 1) + 8);
}

}  // namespace numerika
