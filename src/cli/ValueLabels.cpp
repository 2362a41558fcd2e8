// Labels and values of each language.
#include "cli/ValueLabels.h"

#include "records/IndexPasses.h"

namespace numerika::cli {

// Pairs a record's value fields with the labels of its language and joins them into one line. The
// switch alone fixes how many values there are and their order: one for Greek, four for Enochian,
// two for Hebrew and any other code.
std::vector<LabelledValue> labelledvalues(const WordRecord& r) {
    switch (r.language) {
        case LanguageCode::Greek: return {{"Value", r.value1}};
        case LanguageCode::Enochian:
            return {{"Aurum Solis", r.value1},
                    {"Base-8", r.value2},
                    {"Greek Equivalents", r.value3},
                    {"Hebrew equivalents", r.value4}};
        default: return {{"Normal value", r.value1}, {"Value with final letters", r.value2}};
    }
}

std::string valuesline(const WordRecord& record) {
    std::string line;
    for (const LabelledValue& v : labelledvalues(record)) {
        // Skipped before the first value, so the line has no leading blanks.
        if (!line.empty()) line += "  ";
        line += v.label + ":" + plainnumber(v.value);
    }
    return std::string(trimright(line));
}

}  // namespace numerika::cli
