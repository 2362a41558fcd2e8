// The walk over a text's words and letters that counting uses, one
// character looked ahead, through a table from character to letter built
// once per language. Internal to analysis/.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/WordRecord.h"

namespace numerika::lettersplit {

inline constexpr std::uint8_t None = 0xFF;

// Hebrew letter numbers (see CountingMethods.h) of the letters with a final form.
inline constexpr std::uint8_t Kaf = 11, Mem = 14, Nun = 16, Pe = 20, Tsadi = 22;

struct LatinUnits {
    std::array<std::uint8_t, 256> single{};
    // Up to two pairs begin with the same capital ("Th", "Tz").
    std::array<std::array<char, 2>, 256> second{};
    std::array<std::array<std::uint8_t, 2>, 256> pair{};

    LatinUnits() {
        single.fill(None);
        for (auto& p : pair) p.fill(None);
    }
    void letter(char c, std::uint8_t l) { single[static_cast<unsigned char>(c)] = l; }
    void digraph(char a, char b, std::uint8_t l) {
        const auto k = static_cast<unsigned char>(a);
        const std::size_t at = pair[k][0] == None ? 0 : 1;
        second[k][at] = b;
        pair[k][at] = l;
    }
    std::uint8_t digraphof(char a, char b) const {
        const auto k = static_cast<unsigned char>(a);
        for (std::size_t at = 0; at < 2; ++at)
            if (pair[k][at] != None && second[k][at] == b) return pair[k][at];
        return None;
    }
};

// The final form of a Hebrew letter, or the letter itself.
inline std::uint8_t finalform(std::uint8_t l) {
    switch (l) {
        case Kaf:
        case Mem:
        case Nun:
        case Pe:
        case Tsadi: return static_cast<std::uint8_t>(l - 1);
        default: return l;
    }
}

// Characters that end a word: blanks and the punctuation of a verse
// (maqaf and paseq as transliterated, sof pasuq as ":", the Greek raised
// dot as code page 437's middle dot). Quote marks stand for geresh and
// gershayim and split nothing. A table by byte: the walk asks of every one.
inline constexpr std::array<bool, 256> Separators = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : std::string_view(" \t\n\r\v\f-|:;,.!?()[]{}/")) t[c] = true;
    t[0xFA] = true;  // middle dot
    return t;
}();
inline bool separates(unsigned char c) { return Separators[c]; }

// A word's form marks: at a byte where a Hebrew letter typed in its own
// script begins, whether it was written in its final form.
enum class Form : std::uint8_t { Unknown, Regular, Final };

// The units of the transliteration of a language, built once.
const LatinUnits& unitsof(std::int16_t language);

// Walks code page 437 text word by word: letter(l) for each letter that
// counts, in order, and word(start, end) after the letters of each word
// (its bytes start..end). The Latin units are formed as the stored values
// form them: a character followed, in the same word, by one of code 97 or
// more makes a two-letter unit with it or nothing. A Hebrew word's last
// letter takes its final form; a letter whose form is known (forms, beside
// the text or empty) keeps it.
// The units u are those of the language (unitsof), looked up once by a
// caller that walks many texts.
template <class Letter, class Word>
void walk(std::string_view text, std::int16_t language, const LatinUnits& u, std::span<const Form> forms,
          Letter&& letter, Word&& word) {
    const bool pairs = language != LanguageCode::Enochian, hebrew = language == LanguageCode::Hebrew;
    const std::size_t n = text.size();
    std::uint8_t pending = None;  // the latest letter, held until it is known whether it ends its word
    Form pendingform = Form::Unknown;
    const auto release = [&](bool last) {
        if (pending == None) return;
        const bool final = hebrew && (pendingform == Form::Final || (last && pendingform == Form::Unknown));
        letter(final ? finalform(pending) : pending);
        pending = None;
    };
    std::size_t start = 0;
    bool inword = false;
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (separates(c)) {
            release(true);
            if (inword) word(start, i);
            inword = false;
            ++i;
            continue;
        }
        if (!inword) inword = true, start = i;
        const std::size_t at = i;
        std::uint8_t l = None;
        if (pairs && i + 1 < n && static_cast<unsigned char>(text[i + 1]) >= 97 &&
            !separates(static_cast<unsigned char>(text[i + 1]))) {
            // A second character of code 97 or more begins no unit itself,
            // so the walk goes on after it.
            l = u.digraphof(text[i], text[i + 1]);
            i += 2;
        } else {
            l = u.single[c];
            ++i;
        }
        if (l == None) continue;
        release(false);
        pending = l;
        pendingform = at < forms.size() ? forms[at] : Form::Unknown;
    }
    release(true);
    if (inword) word(start, n);
}

template <class Letter, class Word>
void walk(std::string_view text, std::int16_t language, std::span<const Form> forms, Letter&& letter, Word&& word) {
    walk(text, language, unitsof(language), forms, letter, word);
}

}  // namespace numerika::lettersplit
