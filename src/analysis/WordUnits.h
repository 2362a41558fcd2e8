// wordunits: a word split the way analyseword counts it, for showing the
// user what counted and what did not while the word is typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/LetterTables.h"
#include "records/WordRecord.h"

namespace numerika {

struct WordUnit {
    std::string text;    // one letter, a two-letter unit, or characters that counted nothing
    bool counted = false;
    int value = 0;       // what a counted unit adds to value1 (Hebrew: its normal value)
    friend bool operator==(const WordUnit&, const WordUnit&) = default;
};

// The units of the record's word in order, blanks left out. Characters that
// add nothing are grouped as the count forms them: a capital with the
// lower-case letter after it that makes no pair ("Lo"), or a lone
// lower-case letter or other character; in Enochian, which forms no pairs,
// each run of them. The language is taken as analyseword takes it.
std::vector<WordUnit> wordunits(const LetterTables& tables, const WordRecord& record);
// The same for any text (trailing blanks removed), of any length.
std::vector<WordUnit> wordunits(const LetterTables& tables, std::string_view text, std::int16_t language);

// The units of a word on one line of at most width cells: the units that
// counted with their values, then the characters that counted nothing
// ("Sh 300  M 40   not counted: "a" "Lo"").
std::string unitsline(const std::vector<WordUnit>& units, std::size_t width);

}  // namespace numerika
