// The Analyse screen's values, and what follows each key while its word is
// typed: the word as it stands analysed, its values on rows 9 to 11 and its
// counted units on row 23.
#pragma once

#include <array>
#include <string>

#include "analysis/LetterTables.h"
#include "platform/Console.h"
#include "records/WordRecord.h"

namespace numerika {

// Rows 9 to 11, columns 2 to 79: the record's values by its language, each
// after its label, blanks elsewhere.
std::array<std::string, 3> analysevaluerows(const WordRecord& record);
// Those rows on the screen, in the current colour.
void showanalysevalues(Console& console, const WordRecord& record);

// After a key in the word field: record takes the typed word and its
// values; rows 9 to 11 and row 23 show them, in the current colour.
void followword(Console& console, const LetterTables& tables, WordRecord& record, const std::string& typed);

}  // namespace numerika
