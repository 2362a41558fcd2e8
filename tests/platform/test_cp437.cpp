// Code page 437 glyphs: the table and its reverse map agree on all 256 codes.
#include <gtest/gtest.h>

#include "platform/cp437.h"

using namespace numerika;

// Takes each code to Unicode and back, which proves that no two codes share a character. A table
// with two glyphs swapped would still pass that, so a second test pins chosen codes to fixed
// characters. The last test appends characters to one string and compares its bytes.
TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
    for (int code = 0; code < 256; ++code) {
        const char32_t u = cp437::tounicode(static_cast<std::uint8_t>(code));
        const auto back = cp437::fromunicode(u);
        ASSERT_TRUE(back.has_value()) << "code " << code;
        EXPECT_EQ(*back, code) << "code " << code << " glyph U+" << std::hex << static_cast<unsigned>(u);
        if (code >= 32 && code < 127) {
            EXPECT_EQ(u, static_cast<char32_t>(code)) << "ASCII must be itself";
        } else if (code != 0) {
            // Code 127 lands here too, because the ASCII range above stops at 126; its glyph is
            // 0x2302. Code 0 is exempt.
            EXPECT_FALSE(u < 32 || u == 127) << "code " << code << " must be drawn as a glyph";
        }
    }
}

TEST(Cp437, KnownGlyphs) {
    const struct {
        int code;
        char32_t glyph;
    } cases[] = {{1, 0x263A},   {3, 0x2665},   {4, 0x2666},   {13, 0x266A}, {27, 0x2190}, {127, 0x2302},
                 {130, 0x00E9}, {176, 0x2591}, {187, 0x2557}, {201, 0x2554}, {205, 0x2550}, {219, 0x2588},
                 {225, 0x00DF}, {227, 0x03C0}, {255, 0x00A0}};
    for (const auto& c : cases) EXPECT_EQ(cp437::tounicode(static_cast<std::uint8_t>(c.code)), c.glyph) << c.code;
    EXPECT_EQ(cp437::drawable(0), U' ');
    EXPECT_FALSE(cp437::fromunicode(0x20AC).has_value());  // euro sign
    EXPECT_FALSE(cp437::fromunicode(0x05D0).has_value());  // Hebrew alef
}

TEST(Cp437, Utf8Encoding) {
    std::string s;
    cp437::appendutf8(s, U'A');
    cp437::appendutf8(s, 0x00E9);
    cp437::appendutf8(s, 0x2554);
    cp437::appendutf8(s, 0x1F600);
    // One character for each UTF-8 length, one to four bytes: 0x00E9 becomes C3 A9.
    EXPECT_EQ(s, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
}
