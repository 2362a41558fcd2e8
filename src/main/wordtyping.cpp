// The Analyse screen's value rows and the update after each typed key.
#include "main/wordtyping.h"

#include <span>

#include "analysis/Analyse.h"
#include "analysis/CountingMethods.h"
#include "shared/screenareas.h"
#include "shared/wordentry.h"

namespace numerika {

namespace {

// Puts text at a screen column into a row that starts at column 2.
void putat(std::string& row, int col, const std::string& text) {
    row.replace(static_cast<std::size_t>(col - 2), text.size(), text);
}

}  // namespace

// Each stored value of the language at its place: row (0..2) and column,
// or column 0 to follow the previous value three blanks on; gap stands
// between the label's colon and the number.
struct ValuePlace {
    std::size_t row;
    int col;
    std::string_view gap;
};

std::span<const ValuePlace> valueplaces(std::int16_t language) {
    static constexpr ValuePlace hebrew[] = {{0, 3, ""}, {0, 0, ""}};
    static constexpr ValuePlace greek[] = {{0, 3, ""}};
    // The third value already ends beyond column 25, so the fourth goes a row down.
    static constexpr ValuePlace enochian[] = {{0, 3, ""}, {0, 25, ""}, {1, 3, "  "}, {2, 25, ""}};
    switch (language) {
        case LanguageCode::Enochian: return enochian;
        case LanguageCode::Greek: return greek;
        default: return hebrew;
    }
}

std::array<std::string, 3> analysevaluerows(const WordRecord& w) {
    std::array<std::string, 3> rows;
    rows.fill(std::string(78, ' '));
    const std::int16_t language = w.language == LanguageCode::Enochian || w.language == LanguageCode::Greek
                                      ? w.language
                                      : LanguageCode::Hebrew;
    const auto methods = storedmethodsof(language);
    const auto places = valueplaces(language);
    int after = 0;  // the column after the previous value
    for (std::size_t k = 0; k < methods.size() && k < places.size(); ++k) {
        const ValuePlace& p = places[k];
        const std::string text = std::string(methods[k]->screenlabel) + ":" + std::string(p.gap) +
                                 displaynumber(storedvalue(*methods[k], w));
        const int col = p.col != 0 ? p.col : after + 3;
        putat(rows[p.row], col, text);
        after = col + static_cast<int>(text.size());
    }
    return rows;
}

void showanalysevalues(Console& console, const WordRecord& record) {
    const auto rows = analysevaluerows(record);
    for (int r = 0; r < 3; ++r) console.printat(9 + r, 2, rows[static_cast<std::size_t>(r)]);
}

void followword(Console& console, const LetterTables& tables, WordRecord& record, const std::string& typed) {
    record.setword(typed);
    analyseword(tables, record);
    // Whole rows, so a shorter number leaves no digits behind; cells that
    // end up as they were are not sent to the terminal again. A field
    // emptied again shows no values, as before the first key.
    if (record.wordtext().empty()) {
        for (int r = 9; r <= 11; ++r) console.printat(r, 2, std::string(78, ' '));
    } else {
        showanalysevalues(console, record);
    }
    showunits(console, tables, record);
}

}  // namespace numerika
