// Code page 437: the glyph of each of the 256 character codes as a Unicode
// code point, the reverse map built from the same table, and UTF-8 helpers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace numerika::cp437 {

// The glyph of a code. Codes 1..31 and 127 are the PC's graphic symbols
// (smileys, card suits, arrows, house), never control characters; code 0 is
// U+0000, which a renderer shows as a blank cell (see drawable()).
char32_t tounicode(std::uint8_t code);

// The code whose glyph is u, or nothing when code page 437 has no such
// character. Exact inverse of tounicode() over all 256 codes.
std::optional<std::uint8_t> fromunicode(char32_t u);

// The code point to draw for a cell: as tounicode(), but code 0 is a blank.
char32_t drawable(std::uint8_t code);

// Appends the UTF-8 form of u (u must be a valid scalar value).
void appendutf8(std::string& out, char32_t u);

}  // namespace numerika::cp437
