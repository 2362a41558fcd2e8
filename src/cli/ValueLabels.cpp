// Labels and values of each language, from the counting-method registry.
#include "cli/ValueLabels.h"

#include "analysis/CountingMethods.h"
#include "records/IndexPasses.h"

namespace numerika::cli {

// Pairs the screen label of each counting method stored for the record's language with its value,
// in the order storedmethodsof gives; valuesline then joins these pairs into one line.
std::vector<LabelledValue> labelledvalues(const WordRecord& r) {
    const std::int16_t language = r.language >= 1 && r.language <= 3 ? r.language : LanguageCode::Hebrew;
    std::vector<LabelledValue> out;
    for (const CountingMethod* m : storedmethodsof(language))
        out.push_back({std::string(m->screenlabel), storedvalue(*m, r)});
    return out;
}

std::string valuesline(const WordRecord& record) {
    std::string line;
    for (const LabelledValue& v : labelledvalues(record)) {
        // The gap goes in front of each pair except the first, so none opens the line.
        if (!line.empty()) line += "  ";
        line += v.label + ":" + plainnumber(v.value);
    }
    return std::string(trimright(line));
}

}  // namespace numerika::cli
