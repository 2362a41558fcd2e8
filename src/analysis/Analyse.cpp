// The word-value computation over the letter tables.
#include "analysis/Analyse.h"

#include <string_view>

namespace numerika {

namespace {

// 1-based position of needle in haystack, 0 when absent (a text search, so
// a pair is found wherever it stands).
std::size_t positionof(std::string_view haystack, std::string_view needle) {
    const auto p = haystack.find(needle);
    return p == std::string_view::npos ? 0 : p + 1;
}

// A unit is two characters when a next character exists whose unsigned
// code is 97 ("a") or more.
bool pairat(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 97;
}

// The last character of a word: at the end of the text or before a blank.
bool endsword(std::string_view text, std::size_t last) {
    return last + 1 >= text.size() || text[last + 1] == ' ';
}

void clearvalues(WordRecord& r) { r.value1 = r.value2 = r.value3 = r.value4 = 0; }

}  // namespace

void hebrewvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    const std::string_view text = record.wordtext();
    int normal = 0, withfinals = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pairat(text, i)) {
            const std::size_t p = positionof(alphabet(t.hebrewdigraphs), text.substr(i, 2));
            if (p == 0) continue;
            const std::size_t k = (p + 1) / 2 - 1;
            normal += t.hebrewdigraphnormal[k];
            withfinals += endsword(text, i + 1) ? t.hebrewdigraphfinal[k] : t.hebrewdigraphnormal[k];
        } else {
            const std::size_t p = positionof(alphabet(t.hebrewletters), text.substr(i, 1));
            if (p == 0) continue;
            normal += t.hebrewnormal[p - 1];
            withfinals += endsword(text, i) ? t.hebrewfinal[p - 1] : t.hebrewnormal[p - 1];
        }
    }
    record.value1 = static_cast<std::int16_t>(normal);
    record.value2 = withfinals != normal ? static_cast<std::int16_t>(withfinals) : std::int16_t{0};
}

void greekvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    const std::string_view text = record.wordtext();
    int total = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pairat(text, i)) {
            const std::size_t p = positionof(alphabet(t.greekdigraphs), text.substr(i, 2));
            if (p != 0) total += t.greekdigraphvalue[(p + 1) / 2 - 1];
        } else {
            const std::size_t p = positionof(alphabet(t.greekletters), text.substr(i, 1));
            if (p != 0) total += t.greekvalue[p - 1];
        }
    }
    record.value1 = static_cast<std::int16_t>(total);
}

void enochianvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    const std::string_view text = record.wordtext();
    int aurumsolis = 0, octal = 0, greek = 0, hebrew = 0;
    for (const char c : text) {
        const std::size_t p = positionof(alphabet(t.enochianletters), std::string_view(&c, 1));
        if (p == 0) continue;
        aurumsolis += t.enochianaurumsolis[p - 1];
        octal += t.enochianoctal[p - 1];
        greek += t.enochiangreek[p - 1];
        hebrew += t.enochianhebrew[p - 1];
    }
    record.value1 = static_cast<std::int16_t>(aurumsolis);
    record.value2 = static_cast<std::int16_t>(octal);
    record.value3 = static_cast<std::int16_t>(greek);
    record.value4 = static_cast<std::int16_t>(hebrew);
}

void analyseword(const LetterTables& tables, WordRecord& record) {
    if (record.language < 1 || record.language > 3) record.language = LanguageCode::Hebrew;
    switch (record.language) {
        case LanguageCode::Hebrew: hebrewvalues(tables, record); break;
        case LanguageCode::Enochian: enochianvalues(tables, record); break;
        default: greekvalues(tables, record); break;
    }
}

void analyseword(WordRecord& record) { analyseword(standardlettertables(), record); }

}  // namespace numerika
