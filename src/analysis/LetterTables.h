// LetterTables: the five alphabets of the word values and their value
// tables, indexed by the 1-based position of a letter (or two-letter unit)
// in its alphabet. Constant for the life of a program; a plain value type,
// so it can be copied into the shared block as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace numerika {

struct LetterTables {
    // Hebrew single letters, the last one a blank worth 0.
    std::array<char, 23> hebrewletters;
    std::array<std::int16_t, 23> hebrewnormal;
    std::array<std::int16_t, 23> hebrewfinal;
    // Five two-letter units at positions 1, 3, 5, 7, 9.
    std::array<char, 10> hebrewdigraphs;
    std::array<std::int16_t, 5> hebrewdigraphnormal;
    std::array<std::int16_t, 5> hebrewdigraphfinal;

    std::array<char, 25> enochianletters;
    std::array<std::int16_t, 25> enochianaurumsolis;
    std::array<std::int16_t, 25> enochianoctal;
    std::array<std::int16_t, 25> enochiangreek;   // Greek-equivalent
    std::array<std::int16_t, 25> enochianhebrew;  // Hebrew-equivalent

    std::array<char, 21> greekletters;
    std::array<std::int16_t, 21> greekvalue;
    // Six two-letter units at positions 1, 3, ..., 11.
    std::array<char, 12> greekdigraphs;
    std::array<std::int16_t, 6> greekdigraphvalue;

    bool operator==(const LetterTables&) const = default;
};

// The system's tables, set up once.
const LetterTables& standardlettertables();

// An alphabet as text, for look-ups and display.
template <std::size_t N>
constexpr std::string_view alphabet(const std::array<char, N>& letters) {
    return std::string_view(letters.data(), N);
}

}  // namespace numerika
