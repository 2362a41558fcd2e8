// The word-value computation over the letter tables.
#include "analysis/Analyse.h"

#include "analysis/unitscan.h"

namespace numerika {

namespace {

// Clearing all four first means that values a language does not use cannot survive from an earlier
// computation.
void clearvalues(WordRecord& r) { r.value1 = r.value2 = r.value3 = r.value4 = 0; }

// The four totals of the record's word in a language (1..3).
unitscan::Values totals(const LetterTables& t, std::int16_t language, const WordRecord& record) {
    // Starts from zeros and adds each unit's values column by column, so a word without units
    // totals 0.
    unitscan::Values sum{};
    unitscan::scan(t, language, record.wordtext(), [&sum](std::size_t, std::size_t, const unitscan::Values& v) {
        for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += v[k];
    });
    return sum;
}

}  // namespace

void hebrewvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    const auto sum = totals(t, LanguageCode::Hebrew, record);
    record.value1 = static_cast<std::int16_t>(sum[0]);
    // The totals are compared before they are narrowed to 16 bits. ABGD gives 10 both ways, so
    // value2 is 0; MLK gives 40 + 30 + 20 = 90, and 570 with K's final value 500.
    record.value2 = sum[1] != sum[0] ? static_cast<std::int16_t>(sum[1]) : std::int16_t{0};
}

void greekvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    record.value1 = static_cast<std::int16_t>(totals(t, LanguageCode::Greek, record)[0]);
}

void enochianvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    const auto sum = totals(t, LanguageCode::Enochian, record);
    record.value1 = static_cast<std::int16_t>(sum[0]);
    record.value2 = static_cast<std::int16_t>(sum[1]);
    record.value3 = static_cast<std::int16_t>(sum[2]);
    record.value4 = static_cast<std::int16_t>(sum[3]);
}

void analyseword(const LetterTables& tables, WordRecord& record) {
    // The correction is stored in the record, so the caller sees language 1 afterwards. It also
    // leaves Greek as the one value that can reach the default branch.
    if (record.language < 1 || record.language > 3) record.language = LanguageCode::Hebrew;
    switch (record.language) {
        case LanguageCode::Hebrew: hebrewvalues(tables, record); break;
        case LanguageCode::Enochian: enochianvalues(tables, record); break;
        default: greekvalues(tables, record); break;
    }
}

void analyseword(WordRecord& record) { analyseword(standardlettertables(), record); }

}  // namespace numerika
