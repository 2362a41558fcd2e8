// Transliteration: Hebrew and Greek letters as typed (Unicode) into the
// Latin units that the word values count. A native letter becomes its
// unit (ש Sh, η Et), points, accents, breathings and other marks are
// dropped, presentation forms count as their base letters; every other
// character that code page 437 holds passes through unchanged, so a word
// typed in Latin letters stays exactly as typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numerika {

struct Transliteration {
    std::string text;         // code page 437 bytes
    bool ok = true;           // false when a character was refused
    std::string error;        // why, a sentence for the user
    std::size_t errorat = 0;  // index (in code points) of the refused character
};

// language is a LanguageCode: Hebrew words take Hebrew letters, Greek words
// Greek letters, Enochian words Latin letters only. A language outside 1..3
// (a field that may hold a word of either data file) takes both scripts.
// On a refusal text holds what was transliterated before the refused
// character. Invalid UTF-8 is refused at the code point where it starts.
Transliteration transliterate(std::string_view utf8, std::int16_t language);

// What becomes of sampi, a Greek letter the stored values have no place
// for. A word to be stored refuses it, so that no stored value leaves a
// letter out unseen; a text that is only counted takes it as the pair "Ss",
// which counts nothing in any method and is named among the characters
// that counted nothing.
enum class Sampi : std::uint8_t { Refused, Kept };

// One code point, for typing: its Latin units (empty for a dropped mark), or
// a refusal (errorat 0).
Transliteration transliteratecodepoint(char32_t codepoint, std::int16_t language, Sampi sampi = Sampi::Refused);

// The language of the first Hebrew or Greek letter in the text (Hebrew or
// Greek), nothing when it holds none, so that a word given without a
// language is counted in the alphabet it is written in.
std::optional<std::int16_t> nativelanguage(std::string_view utf8);

}  // namespace numerika
