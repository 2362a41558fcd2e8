// analyseword: the four values of a WordRecord from its word and language.
// Every position of the word (trailing blanks removed) is visited; Hebrew
// and Greek form a two-letter unit when a next byte exists whose unsigned
// code is 97 or more; Hebrew takes final values at the end and before a
// blank; results are 16-bit.
#pragma once

#include "analysis/LetterTables.h"
#include "records/WordRecord.h"

namespace numerika {

// Sets language to 1 first when it is outside 1..3, then runs the language's
// computation. Cannot fail.
void analyseword(const LetterTables& tables, WordRecord& record);
void analyseword(WordRecord& record);  // with standardlettertables()

// Each sets all four values to 0 first, then: Hebrew value1 normal total and
// value2 the total with finals (0 when equal); Greek value1; Enochian
// value1..value4 Aurum Solis, octal, Greek- and Hebrew-equivalent.
void hebrewvalues(const LetterTables& tables, WordRecord& record);
void greekvalues(const LetterTables& tables, WordRecord& record);
void enochianvalues(const LetterTables& tables, WordRecord& record);

}  // namespace numerika
