// The one walk over a word that both the totals and the list of counted
// units use, so the two can never disagree. Internal to analysis/.
//
// Each letter is found through a table from character to its position in
// the alphabet, built once for the system's letter tables; a two-letter
// unit through the one or two pairs that begin with its first character.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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

// An alphabet and its pairs as tables by character: the 1-based position of
// the first occurrence (0: none), as positionof finds it.
struct AlphabetIndex {
    std::array<std::uint8_t, 256> single{};
    // The pairs that begin with a character: its second character and the
    // 1-based position of the pair in the pair list.
    std::array<std::array<char, 2>, 256> second{};
    std::array<std::array<std::uint8_t, 2>, 256> pairposition{};
    bool pairsindexed = true;  // false: more pairs share a first character than there are slots
    std::string_view pairs;

    AlphabetIndex() = default;
    AlphabetIndex(std::string_view letters, std::string_view pairlist) : pairs(pairlist) {
        for (std::size_t i = letters.size(); i-- > 0;)
            single[static_cast<unsigned char>(letters[i])] = static_cast<std::uint8_t>(i + 1);
        // Every place of the pair list, as a text search finds a pair anywhere;
        // only pairs whose second character forms a unit are ever asked for.
        for (std::size_t j = 0; j + 1 < pairlist.size(); ++j) {
            if (static_cast<unsigned char>(pairlist[j + 1]) < 97) continue;
            const auto a = static_cast<unsigned char>(pairlist[j]);
            if (pairposition[a][0] != 0 && second[a][0] == pairlist[j + 1]) continue;  // an earlier place wins
            if (pairposition[a][1] != 0 && second[a][1] == pairlist[j + 1]) continue;
            const std::size_t slot = pairposition[a][0] == 0 ? 0 : 1;
            if (pairposition[a][slot] != 0) {
                pairsindexed = false;
                continue;
            }
            second[a][slot] = pairlist[j + 1];
            pairposition[a][slot] = static_cast<std::uint8_t>(j + 1);
        }
    }
    std::size_t pairof(char a, char b) const {
        if (!pairsindexed) return positionof(pairs, std::string_view(std::array<char, 2>{a, b}.data(), 2));
        const auto k = static_cast<unsigned char>(a);
        if (pairposition[k][0] != 0 && second[k][0] == b) return pairposition[k][0];
        if (pairposition[k][1] != 0 && second[k][1] == b) return pairposition[k][1];
        return 0;
    }
};

struct Indexes {
    AlphabetIndex hebrew, greek, enochian;
    // The four Enochian values of each character, side by side.
    std::array<std::array<int, 4>, 256> enochianvalues{};
    explicit Indexes(const LetterTables& t)
        : hebrew(alphabet(t.hebrewletters), alphabet(t.hebrewdigraphs)),
          greek(alphabet(t.greekletters), alphabet(t.greekdigraphs)),
          enochian(alphabet(t.enochianletters), {}) {
        for (std::size_t c = 0; c < 256; ++c)
            if (const std::size_t p = enochian.single[c]; p != 0)
                enochianvalues[c] = {t.enochianaurumsolis[p - 1], t.enochianoctal[p - 1], t.enochiangreek[p - 1],
                                     t.enochianhebrew[p - 1]};
    }
};

// Visits every position of text (trailing blanks already removed) once,
// and calls visit(at, length, v1, v2, v3, v4) for each unit that has a
// value, in order: what the unit adds to the four totals; for Hebrew v2 is
// its value in the total with finals. language must be 1..3. The values
// go as plain numbers and the visitor is held by value and handed back,
// so that totals kept in it stay in registers through the walk.
template <class Visit>
Visit scan(const LetterTables& t, const Indexes& x, std::int16_t language, std::string_view text, Visit visit) {
    const std::size_t n = text.size();
    if (language == LanguageCode::Enochian) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (x.enochian.single[c] == 0) continue;
            const auto& v = x.enochianvalues[c];
            visit(i, std::size_t{1}, v[0], v[1], v[2], v[3]);
        }
        return visit;
    }
    const bool hebrew = language == LanguageCode::Hebrew;
    const AlphabetIndex& a = hebrew ? x.hebrew : x.greek;
    for (std::size_t i = 0; i < n; ++i) {
        if (pairat(text, i)) {
            const std::size_t p = a.pairof(text[i], text[i + 1]);
            if (p == 0) continue;
            const std::size_t k = (p + 1) / 2 - 1;
            if (hebrew) {
                const int normal = t.hebrewdigraphnormal[k];
                const int positioned = endsword(text, i + 1) ? t.hebrewdigraphfinal[k] : normal;
                visit(i, std::size_t{2}, normal, positioned, 0, 0);
            } else {
                visit(i, std::size_t{2}, int{t.greekdigraphvalue[k]}, 0, 0, 0);
            }
        } else {
            const std::size_t p = a.single[static_cast<unsigned char>(text[i])];
            if (p == 0) continue;
            if (hebrew) {
                const int normal = t.hebrewnormal[p - 1];
                visit(i, std::size_t{1}, normal, endsword(text, i) ? int{t.hebrewfinal[p - 1]} : normal, 0, 0);
            } else {
                visit(i, std::size_t{1}, int{t.greekvalue[p - 1]}, 0, 0, 0);
            }
        }
    }
    return visit;
}

// The same with the indexes of the tables given: built once for the
// system's tables (and for an equal copy, such as the shared block's), and
// for any other tables on each call.
const Indexes& standardindexes();
template <class Visit>
Visit scan(const LetterTables& t, std::int16_t language, std::string_view text, Visit visit) {
    if (&t == &standardlettertables() || t == standardlettertables())
        return scan(t, standardindexes(), language, text, std::move(visit));
    const Indexes own(t);
    return scan(t, own, language, text, std::move(visit));
}

}  // namespace numerika::unitscan
