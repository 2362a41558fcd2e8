// The Analyse screen's value rows and the update after each typed key.
#include "main/wordtyping.h"

#include "analysis/Analyse.h"
#include "shared/screenareas.h"
#include "shared/wordentry.h"

namespace numerika {

namespace {

// Puts text at a screen column into a row that starts at column 2.
void putat(std::string& row, int col, const std::string& text) {
    row.replace(static_cast<std::size_t>(col - 2), text.size(), text);
}

}  // namespace

std::array<std::string, 3> analysevaluerows(const WordRecord& w) {
    std::array<std::string, 3> rows;
    rows.fill(std::string(78, ' '));
    switch (w.language) {
    case LanguageCode::Enochian:
        putat(rows[0], 3, "Aurum Solis:" + displaynumber(w.value1));
        putat(rows[0], 25, "Base-8:" + displaynumber(w.value2));
        putat(rows[1], 3, "Greek Equivalents:  " + displaynumber(w.value3));
        // The third value already ends beyond column 25, so the fourth goes a row down.
        putat(rows[2], 25, "Hebrew equivalents:" + displaynumber(w.value4));
        break;
    case LanguageCode::Greek:
        putat(rows[0], 3, "Value:" + displaynumber(w.value1));
        break;
    default:
        putat(rows[0], 3, "Normal value:" + displaynumber(w.value1) + "   Value with final letters:" +
                              displaynumber(w.value2));
        break;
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
    // end up as they were are not sent to the terminal again.
    showanalysevalues(console, record);
    showunits(console, tables, record);
}

}  // namespace numerika
