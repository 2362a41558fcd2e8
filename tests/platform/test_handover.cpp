// The hand-over envelope: a round trip keeps every byte; damaged, cut or
// foreign envelopes are refused.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Handover.h"

using namespace numerika;

namespace {
// Builds one filled-in hand-over that the tests serialise and parse again. The round trip compares
// the parsed result with it field by field, while the damage cases alter its serialised bytes and
// expect no value back. The last test changes a field before serialising, so the envelope itself
// is well formed and only its content is wrong.
Handover sample() {
    Handover h;
    // Multiplying by 7 and 13 gives neighbouring cells different bytes, so a shifted or swapped
    // cell shows up in the comparison.
    for (std::size_t i = 0; i < h.cells.size(); ++i)
        h.cells[i] = Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13)};
    h.cursorrow = 25;
    h.cursorcol = 80;
    h.cursorvisible = false;
    h.cursorstart = 1;
    h.cursorend = 7;
    h.display = {9, 8, 7};
    for (int i = 0; i < 5000; ++i) h.block.push_back(static_cast<std::uint8_t>(i * 31));
    return h;
}
}  // namespace

TEST(Handover, RoundTripKeepsEverything) {
    const Handover h = sample();
    const auto bytes = serialisehandover(h);
    // After the header come 4000 bytes of cells, 5 of cursor fields, 3 of display and the 5000 of
    // the block.
    EXPECT_EQ(bytes.size(), HandoverHeaderSize + 4000 + 5 + 3 + 5000);
    const auto back = parsehandover(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, h);

    Handover empty;  // an empty block is still a hand-over
    const auto e = parsehandover(serialisehandover(empty));
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->block.empty());
}

TEST(Handover, DamagedEnvelopesAreRefused) {
    const auto good = serialisehandover(sample());
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"bad magic", [](auto& b) { b[0] = 'X'; }},
        {"other version", [](auto& b) { b[4] = 2; }},
        {"truncated", [](auto& b) { b.pop_back(); }},
        {"cut inside the cells", [](auto& b) { b.erase(b.begin() + 100, b.end()); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"trailing byte", [](auto& b) { b.push_back(0); }},
        {"size field mismatch", [](auto& b) { b[8] ^= 1; }},
        {"block length too long", [](auto& b) { b[16] ^= 1; }},
        {"flipped cell byte", [](auto& b) { b[HandoverHeaderSize + 10] ^= 0x40; }},
        {"flipped block byte", [](auto& b) { b.back() ^= 1; }},
        {"foreign bytes", [](auto& b) { b.assign(b.size(), std::uint8_t{0x55}); }},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so a refusal comes from that one change alone.
        auto bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(parsehandover(bytes).has_value()) << c.what;
    }
}

TEST(Handover, CursorOutsideTheScreenIsRefusedEvenWithAGoodChecksum) {
    Handover h = sample();
    h.cursorrow = 26;
    EXPECT_FALSE(parsehandover(serialisehandover(h)).has_value());
    // Starting again from the sample puts the row back to 25, leaving the cursor start as the only
    // bad field.
    h = sample();
    h.cursorstart = 8;
    EXPECT_FALSE(parsehandover(serialisehandover(h)).has_value());
}
