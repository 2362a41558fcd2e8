// The six templates of the printout's record lines (see printtext.h for the
// field syntax). Widths: T-pair, T-hebrew, T-greek, T-enochian 77 characters;
// T-group and T-member 80.
#pragma once

#include <string_view>

namespace numerika::templates {

// word (text 30, column 1), meaning or word right-justified (text 30, column 48)
inline constexpr std::string_view Pair =
    "\\                            \\                 \\                            \\";
// value1, value2, language (number 4, 4, 2), location (text 8)
inline constexpr std::string_view Hebrew =
    "                     Value: ####   w/Final: ####    Type: ##    Loc: \\      \\";
// value1, language (number 4, 2), location (text 8)
inline constexpr std::string_view Greek =
    "                                     Value: ####    Type: ##    Loc: \\      \\";
// value1..value4 (number 4 each), location (text 8)
inline constexpr std::string_view Enochian =
    "      A.S. ####   Octal:####   Greek:####   Heb. Equiv.:####    Loc: \\      \\";
// group value (number 5), word (text 31, column 8), meaning (text 32, column 49)
inline constexpr std::string_view Group =
    "#####  \\                             \\          \\                              \\";
// word (text 31, column 8), meaning (text 32, column 49)
inline constexpr std::string_view Member =
    "       \\                             \\          \\                              \\";

static_assert(Pair.size() == 77 && Hebrew.size() == 77 && Greek.size() == 77 && Enochian.size() == 77);
static_assert(Group.size() == 80 && Member.size() == 80);

}  // namespace numerika::templates
