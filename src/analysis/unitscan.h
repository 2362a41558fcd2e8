// The one walk over a word that both the totals and the list of counted
// units use, so the two can never disagree. Internal to analysis/.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "analysis/LetterTables.h"
#include "records/WordRecord.h"

namespace numerika::unitscan {

// 1-based position of needle in haystack, 0 when absent (a text search, so
// a pair is found wherever it stands).
inline std::size_t positionof(std::string_view haystack, std::string_view needle) {
    const auto p = haystack.find(needle);
    return p == std::string_view::npos ? 0 : p + 1;
}

// A unit is two characters when a next character exists whose unsigned
// code is 97 ("a") or more. Enochian forms no pairs.
inline bool pairat(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 97;
}

// The last character of a word: at the end of the text or before a blank.
inline bool endsword(std::string_view text, std::size_t last) {
    return last + 1 >= text.size() || text[last + 1] == ' ';
}

using Values = std::array<int, 4>;

// Visits every position of text (trailing blanks already removed) once,
// and calls visit(at, length, values) for each unit that has a value, in
// order. values are what the unit adds to the four totals; for Hebrew the
// second is its value in the total with finals. language must be 1..3.
template <class Visit>
void scan(const LetterTables& t, std::int16_t language, std::string_view text, Visit&& visit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (language == LanguageCode::Enochian) {
            const std::size_t p = positionof(alphabet(t.enochianletters), text.substr(i, 1));
            if (p == 0) continue;
            visit(i, std::size_t{1}, Values{t.enochianaurumsolis[p - 1], t.enochianoctal[p - 1],
                                             t.enochiangreek[p - 1], t.enochianhebrew[p - 1]});
        } else if (pairat(text, i)) {
            const bool hebrew = language == LanguageCode::Hebrew;
            const std::size_t p = positionof(hebrew ? alphabet(t.hebrewdigraphs) : alphabet(t.greekdigraphs),
                                             text.substr(i, 2));
            if (p == 0) continue;
            const std::size_t k = (p + 1) / 2 - 1;
            if (hebrew) {
                const int normal = t.hebrewdigraphnormal[k];
                const int positioned = endsword(text, i + 1) ? t.hebrewdigraphfinal[k] : normal;
                visit(i, std::size_t{2}, Values{normal, positioned, 0, 0});
            } else {
                visit(i, std::size_t{2}, Values{t.greekdigraphvalue[k], 0, 0, 0});
            }
        } else if (language == LanguageCode::Hebrew) {
            const std::size_t p = positionof(alphabet(t.hebrewletters), text.substr(i, 1));
            if (p == 0) continue;
            const int normal = t.hebrewnormal[p - 1];
            visit(i, std::size_t{1}, Values{normal, endsword(text, i) ? t.hebrewfinal[p - 1] : normal, 0, 0});
        } else {
            const std::size_t p = positionof(alphabet(t.greekletters), text.substr(i, 1));
            if (p == 0) continue;
            visit(i, std::size_t{1}, Values{t.greekvalue[p - 1], 0, 0, 0});
        }
    }
}

}  // namespace numerika::unitscan
