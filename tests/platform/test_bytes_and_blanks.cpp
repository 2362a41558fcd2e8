// The small codecs every file layout is built on: blank trimming,
// little-endian integers and the FNV-1a checksum.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Blanks.h"
#include "platform/Checksum.h"
#include "platform/LittleEndian.h"

using namespace numerika;

// The "\x04" literals are split because a and b are hex digits and would otherwise join the
// escape.
TEST(Blanks, OnlyTheBlankCharacterIsTrimmed) {
    const struct {
        std::string_view text, right, left, both;
    } cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"  ab c  ", "  ab c", "ab c  ", "ab c"},
        {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},  // a tab is text
        {" \x04" "ab ", " \x04" "ab", "\x04" "ab ", "\x04" "ab"},  // so is the deleted mark
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimright(c.text), c.right) << '"' << c.text << '"';
        EXPECT_EQ(trimleft(c.text), c.left) << '"' << c.text << '"';
        EXPECT_EQ(trimblanks(c.text), c.both) << '"' << c.text << '"';
        // A text is all blank exactly when trimming both ends leaves nothing, which includes the
        // empty text.
        EXPECT_EQ(allblank(c.text), c.both.empty()) << '"' << c.text << '"';
    }
}

// A field as records hold it: its text, then blanks to its width; what is
// left of it after the last whole eight bytes read at the field's start.
TEST(Blanks, AFieldTrimmedToItsTextWhateverItsLength) {
    constexpr std::string_view Text = "ABCDEF GHIJKLMNOPQRSTUVWXYZ01", Blanks = "                              ";
    for (std::size_t width : {8u, 13u, 30u})
        for (std::size_t length = 0; length <= width; ++length) {
            const std::string field = std::string(Text.substr(0, length)) + std::string(Blanks.substr(0, width - length));
            // The text's own blank (at 6) stays; a text ending there ends before it.
            const std::size_t kept = length == 7 ? 6 : length;
            EXPECT_EQ(trimright(field), Text.substr(0, kept)) << width << " " << length;
        }
}

TEST(LittleEndian, SignedValuesRoundTripInTheFileByteOrder) {
    std::array<std::uint8_t, 6> b{};
    // -2 is 0xFFFE in two's complement, so the low byte 0xFE is stored first. The same two bytes
    // are read back below as -2 and as 0xFFFE.
    storele16(b.data(), static_cast<std::uint16_t>(std::int16_t{-2}));
    storele32(b.data() + 2, 0x12345678u);
    EXPECT_EQ(b, (std::array<std::uint8_t, 6>{0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(loadle16signed(b.data()), -2);
    EXPECT_EQ(loadle16(b.data()), 0xFFFE);
    EXPECT_EQ(loadle32(b.data() + 2), 0x12345678u);
    // Stored as 00 80 FF FF. The upper two bytes carry the sign, so a load that used only 16 bits
    // unsigned would give 32768.
    storele32(b.data(), static_cast<std::uint32_t>(std::int32_t{-32768}));
    EXPECT_EQ(loadle32signed(b.data()), -32768);

    // The append functions grow the vector by two and four bytes, lowest byte first.
    std::vector<std::uint8_t> out;
    appendle16(out, 0x0102);
    appendle32(out, 0x03040506u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x02, 0x01, 0x06, 0x05, 0x04, 0x03}));
}

TEST(Checksum, IsFnv1aOf32Bits) {
    // The published FNV-1a test values: the empty input is the offset basis.
    EXPECT_EQ(fnv1a({}), 0x811C9DC5u);
    // One byte is enough to fix the order of the steps: FNV-1a combines the byte by exclusive or
    // before it multiplies, and the reverse order gives another value.
    const std::array<std::uint8_t, 1> a{'a'};
    EXPECT_EQ(fnv1a(a), 0xE40C292Cu);
    const std::array<std::uint8_t, 6> foobar{'f', 'o', 'o', 'b', 'a', 'r'};
    EXPECT_EQ(fnv1a(foobar), 0xBF9CF968u);
}
