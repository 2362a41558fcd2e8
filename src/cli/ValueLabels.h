// The stored values of a word with the labels of the Analyse screen (from
// the counting methods): Hebrew
// "Normal value:" and "Value with final letters:", Greek "Value:",
// Enochian "Aurum Solis:", "Base-8:", "Greek Equivalents:" and "Hebrew
// equivalents:".
#pragma once

#include <string>
#include <vector>

#include "records/WordRecord.h"

namespace numerika::cli {

struct LabelledValue {
    std::string label;  // without the colon
    std::int16_t value;
};

// The values the screen shows for the record's language (language 1 for
// any code outside 1..3, as analyseword takes it).
std::vector<LabelledValue> labelledvalues(const WordRecord& record);

// One line as the screen writes the values: each label with its colon
// and the number in the display form, separated by three blanks.
std::string valuesline(const WordRecord& record);

}  // namespace numerika::cli
