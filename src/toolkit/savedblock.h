// A saved screen rectangle in a byte string of the caller's, and the routines
// that save it, restore it and size it.
//
// SavedBlock layout (all 16-bit little-endian):
//   0  top row      2  left column      4  bottom row      6  right column
//   8  2 x rows x columns bytes: each cell as character (low byte) then
//      attribute (high byte), row by row, left to right.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Console.h"

namespace numerika {

struct SavedBlock {
    static constexpr std::size_t HeaderSize = 8;

    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    // Bytes a block of this rectangle takes, header included; an empty
    // rectangle (bottom < top or right < left) holds no cells.
    std::size_t bytes() const;
    // The rectangle recorded in a block, or nothing when the string is too
    // short to hold even the header.
    static std::optional<SavedBlock> header(const std::string& buffer);
};

// Copies the rectangle's cells into buffer; buffer must already be at least
// TGSIZE bytes long, else nothing is written.
void SCRSAVE(Console& console, int top, int left, int bottom, int right, std::string& buffer);
// Writes the saved cells back where they came from; a block shorter than its
// own header says is ignored. Cells off the screen are skipped.
void SCRREST(Console& console, const std::string& buffer);
// size <- 2 x (bottom - top + 1) x (right - left + 1) + 8.
void TGSIZE(int top, int left, int bottom, int right, float& size);

}  // namespace numerika
