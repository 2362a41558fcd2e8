// Hand-over envelope: fixed little-endian layout with a checksum, so a
// truncated, damaged or foreign envelope is recognised and refused.
#include "platform/Handover.h"

#include <algorithm>

#include "platform/Checksum.h"
#include "platform/LittleEndian.h"

namespace numerika {

namespace {

constexpr std::array<std::uint8_t, 4> Magic = {'N', 'K', 'H', 'O'};
// Two bytes per cell: 2 * 25 * 80 = 4000.
constexpr std::size_t CellBytes = 2 * ScreenRows * ScreenCols;
constexpr std::size_t CursorBytes = 5;
// 24 + 4000 + 5 = 4029, the size of an envelope with empty display and block, and so the smallest
// that parsehandover accepts. It is also the offset where the display bytes start.
constexpr std::size_t FixedSize = HandoverHeaderSize + CellBytes + CursorBytes;

// These four helpers check no bounds; the caller must know that the two or four bytes at the
// offset exist.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) { storele16(out.data() + at, v); }
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) { storele32(out.data() + at, v); }
std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) { return loadle16(b.data() + at); }
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) { return loadle32(b.data() + at); }

}  // namespace

// The buffer gets its final size at once and is filled in place, so the total can be stored before
// the body is written. An envelope above HandoverMaxSize is still built here, but parsehandover
// refuses it.
std::vector<std::uint8_t> serialisehandover(const Handover& h) {
    std::vector<std::uint8_t> out(FixedSize + h.display.size() + h.block.size());
    std::copy(Magic.begin(), Magic.end(), out.begin());
    put16(out, 4, HandoverVersion);
    put16(out, 6, HandoverHeaderSize);
    put32(out, 8, static_cast<std::uint32_t>(out.size()));
    put32(out, 12, static_cast<std::uint32_t>(h.display.size()));
    put32(out, 16, static_cast<std::uint32_t>(h.block.size()));
    std::size_t at = HandoverHeaderSize;
    for (const Cell& c : h.cells) {
        out[at++] = c.ch;
        out[at++] = c.attr;
    }
    // Each cursor value is cut to one byte, so the caller must keep to the ranges given in
    // Handover.
    out[at++] = static_cast<std::uint8_t>(h.cursorrow);
    out[at++] = static_cast<std::uint8_t>(h.cursorcol);
    out[at++] = h.cursorvisible ? 1 : 0;
    out[at++] = static_cast<std::uint8_t>(h.cursorstart);
    out[at++] = static_cast<std::uint8_t>(h.cursorend);
    at = std::copy(h.display.begin(), h.display.end(), out.begin() + static_cast<std::ptrdiff_t>(at)) - out.begin();
    std::copy(h.block.begin(), h.block.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    // Comes last because it covers the cells, cursor, display and block, which must all be in
    // place. The header lies outside the sum, and parsehandover checks its fields one by one.
    put32(out, 20, fnv1a(std::span(out).subspan(HandoverHeaderSize)));
    return out;
}

std::optional<Handover> parsehandover(std::span<const std::uint8_t> b) {
    // Must stay first: with at least FixedSize bytes present, the header, cell and cursor reads
    // below cannot run past the end.
    if (b.size() < FixedSize || b.size() > HandoverMaxSize) return std::nullopt;
    if (!std::equal(Magic.begin(), Magic.end(), b.begin())) return std::nullopt;
    if (get16(b, 4) != HandoverVersion || get16(b, 6) != HandoverHeaderSize) return std::nullopt;
    // For example, 10 display and 20 block bytes need a total of 4029 + 30 = 4059, which must also
    // be the number of bytes received.
    const std::size_t total = get32(b, 8), display = get32(b, 12), block = get32(b, 16);
    // Each length is below HandoverMaxSize, so the sum cannot overflow.
    if (total != b.size() || display > total || block > total || FixedSize + display + block != total)
        return std::nullopt;
    if (get32(b, 20) != fnv1a(b.subspan(HandoverHeaderSize))) return std::nullopt;

    Handover h;
    std::size_t at = HandoverHeaderSize;
    for (Cell& c : h.cells) {
        c.ch = b[at++];
        c.attr = b[at++];
    }
    h.cursorrow = b[at++];
    h.cursorcol = b[at++];
    const std::uint8_t visible = b[at++];
    h.cursorstart = b[at++];
    h.cursorend = b[at++];
    // A matching checksum shows only that the bytes are as they were written, so the ranges are
    // tested as well. The values come from unsigned bytes and cannot be negative.
    if (h.cursorrow < 1 || h.cursorrow > ScreenRows || h.cursorcol < 1 || h.cursorcol > ScreenCols || visible > 1 ||
        h.cursorstart > 7 || h.cursorend > 7)
        return std::nullopt;
    h.cursorvisible = visible == 1;
    // Here at is FixedSize, and the length check above makes the two ranges end exactly at the end
    // of b.
    h.display.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + display));
    at += display;
    h.block.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + block));
    return h;
}

}  // namespace numerika
