// The six templates of the printout's record lines (see printtext.h for the
// field syntax). Widths: T-pair and the values lines 77 characters;
// T-group and T-member 80.
#pragma once

#include <cstdint>
#include <string_view>

namespace numerika::templates {

// word (text 30, column 1), meaning or word right-justified (text 30, column 48)
inline constexpr std::string_view Pair =
    "\\                            \\                 \\                            \\";
// The values line of a record of a language, ending at column 77: each
// stored system's print label and a number field (4 wide), then for Hebrew
// and Greek the language (number 2), then the location (text 8):
//   "                     Value: ####   w/Final: ####    Type: ##    Loc: \\      \\"
//   "                                     Value: ####    Type: ##    Loc: \\      \\"
//   "      A.S. ####   Octal:####   Greek:####   Heb. Equiv.:####    Loc: \\      \\"
// The fields are filled in that order; a language outside 1..3 has none.
std::string_view Values(std::int16_t language);
// group value (number 5), word (text 31, column 8), meaning (text 32, column 49)
inline constexpr std::string_view Group =
    "#####  \\                             \\          \\                              \\";
// word (text 31, column 8), meaning (text 32, column 49)
inline constexpr std::string_view Member =
    "       \\                             \\          \\                              \\";

static_assert(Pair.size() == 77);
static_assert(Group.size() == 80 && Member.size() == 80);

}  // namespace numerika::templates
