// links: nk_platform
// The platform hand-over envelope: parsehandover of the fuzz bytes (raw, or
// as the inside of an envelope given a correct header, see BlockFraming.h).
// An envelope that parses must serialise to exactly the same bytes and hold
// a cursor on the screen.
#include <cstdint>
#include <vector>

#include "BlockFraming.h"
#include "FuzzFiles.h"
#include "platform/Handover.h"

using namespace numerika;
using fuzz::require;

namespace {

// Header: magic "NKHO", version 1, header size 24, total size, display
// length, block length, checksum. The two lengths come from the input's
// first four bytes, so they may disagree with what follows.
std::vector<std::uint8_t> framed(fuzz::Bytes inside) {
    std::uint32_t display = 0, block = 0;
    if (inside.size() >= 4) {
        display = static_cast<std::uint32_t>(inside[0] | (inside[1] << 8));
        block = static_cast<std::uint32_t>(inside[2] | (inside[3] << 8));
        inside = inside.subspan(4);
    }
    std::vector<std::uint8_t> out(HandoverHeaderSize, 0);
    out[0] = 'N';
    out[1] = 'K';
    out[2] = 'H';
    out[3] = 'O';
    out[4] = 1;
    out[6] = static_cast<std::uint8_t>(HandoverHeaderSize);
    out.insert(out.end(), inside.begin(), inside.end());
    fuzz::put32(out, 8, static_cast<std::uint32_t>(out.size()));
    fuzz::put32(out, 12, display);
    fuzz::put32(out, 16, block);
    fuzz::put32(out, 20, fuzz::fnv1a(std::span(out).subspan(HandoverHeaderSize)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::Bytes rest(data + 1, size - 1);
    const std::vector<std::uint8_t> bytes =
        (data[0] & 1) ? framed(rest) : std::vector<std::uint8_t>(rest.begin(), rest.end());
    const std::optional<Handover> h = parsehandover(bytes);
    if (!h) return 0;
    require(serialisehandover(*h) == bytes, "a parsed envelope serialises to the same bytes");
    require(h->cursorrow >= 1 && h->cursorrow <= ScreenRows && h->cursorcol >= 1 && h->cursorcol <= ScreenCols,
            "the cursor is on the screen");
    require(h->cursorstart >= 0 && h->cursorstart <= 7 && h->cursorend >= 0 && h->cursorend <= 7,
            "cursor lines 0..7");
    return 0;
}
