// Typing a word: the filter of every field that takes one, so Hebrew and
// Greek letters go in as their transliteration, and the lines that show
// what counted while the word is typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/LetterTables.h"
#include "analysis/WordUnits.h"
#include "platform/Console.h"
#include "records/WordRecord.h"

namespace numerika {

// The language a word field over a data file takes: Hebrew and Greek words
// share the Hebrew/Greek file (1), so its fields take both scripts; the
// Enochian file (2) takes Latin letters only.
std::int16_t wordlanguageoffile(int datafile);

// Where a refused character is told: a message of up to 76 cells from this
// row and column, blanked by the next character the field takes.
struct MessagePlace {
    int row = 24;
    int col = 3;
};

// The filter of a field that takes a word of the language (a LanguageCode,
// or 0 for either Hebrew or Greek): each typed character becomes its
// transliteration; one the language has no letter for is refused and told.
// The cursor is left where it was, so a typed-line prompt echoes on.
CharFilter wordfilter(Console& console, std::int16_t language, MessagePlace place = {});

// Row 23 from column 2 blanked, then the units line of the record's word
// from column 3, in the current colour.
void showunits(Console& console, const LetterTables& tables, const WordRecord& record);

// A sentence for a word of which nothing counts; empty when something
// counts or the word is blank.
std::string nothingcounts(const LetterTables& tables, const WordRecord& record);

}  // namespace numerika
