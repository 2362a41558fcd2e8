// The envelope one program hands to the program it starts: the screen it
// leaves (so the picture continues), the cursor, the display's own state and
// the shared-block bytes. Pure: serialise to bytes, parse from bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/ScreenBuffer.h"

namespace numerika {

struct Handover {
    std::array<Cell, ScreenRows * ScreenCols> cells{};
    int cursorrow = 1;  // 1..25
    int cursorcol = 1;  // 1..80
    bool cursorvisible = true;
    int cursorstart = 6;  // 0..7
    int cursorend = 7;    // 0..7
    std::vector<std::uint8_t> display;  // opaque to all but the console that wrote it
    std::vector<std::uint8_t> block;    // the shared block, exactly as given
    friend bool operator==(const Handover&, const Handover&) = default;
};

// Layout, little-endian:
//   0  4  magic "NKHO"
//   4  2  version (1)
//   6  2  header size (24)
//   8  4  total size of the envelope in bytes
//  12  4  display length D
//  16  4  block length B
//  20  4  checksum: FNV-1a over every byte after this header
//  24  4000  cells, row by row: character, attribute
//  4024  5  cursor row, column, visible (0/1), start line, end line
//  4029  D  display state, then B block bytes
inline constexpr std::size_t HandoverHeaderSize = 24;
inline constexpr std::uint16_t HandoverVersion = 1;
// Envelopes larger than this are refused unread.
inline constexpr std::size_t HandoverMaxSize = 4u << 20;

std::vector<std::uint8_t> serialisehandover(const Handover& h);
// Nothing unless every field checks: magic, version, sizes, checksum, cursor.
std::optional<Handover> parsehandover(std::span<const std::uint8_t> bytes);

}  // namespace numerika
