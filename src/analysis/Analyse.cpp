// The word-value computation over the letter tables.
#include "analysis/Analyse.h"

#include "analysis/unitscan.h"

namespace numerika {

namespace {

// Fills a record's four 16-bit values from its word and language. analyseword first replaces a
// language outside 1..3, then picks one language function. Each of those clears the values here,
// so nothing from an earlier analysis stays, takes four totals from one scan of the word, and
// narrows the ones it keeps.
void clearvalues(WordRecord& r) { r.value1 = r.value2 = r.value3 = r.value4 = 0; }

// The four totals of the record's word in a language (1..3).
struct Sum {
    std::array<int, 4> total{};
    void operator()(std::size_t, std::size_t, int v1, int v2, int v3, int v4) {
        total[0] += v1, total[1] += v2, total[2] += v3, total[3] += v4;
    }
};

std::array<int, 4> totals(const LetterTables& t, std::int16_t language, const WordRecord& record) {
    return unitscan::scan(t, language, record.wordtext(), Sum{}).total;
}

}  // namespace

const unitscan::Indexes& unitscan::standardindexes() {
    // Built on the first call and shared by later ones, so the tables are indexed once a run.
    static const Indexes indexes(standardlettertables());
    return indexes;
}

void hebrewvalues(const LetterTables& t, WordRecord& record) {
    clearvalues(record);
    const auto sum = totals(t, LanguageCode::Hebrew, record);
    record.value1 = static_cast<std::int16_t>(sum[0]);
    // The full int sums are compared before narrowing: 1000 and 66536 differ, though both become
    // 1000 in 16 bits.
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
    // Written back to the record, so the caller sees the replaced language too.
    if (record.language < 1 || record.language > 3) record.language = LanguageCode::Hebrew;
    switch (record.language) {
        case LanguageCode::Hebrew: hebrewvalues(tables, record); break;
        case LanguageCode::Enochian: enochianvalues(tables, record); break;
        default: greekvalues(tables, record); break;
    }
}

void analyseword(WordRecord& record) { analyseword(standardlettertables(), record); }

}  // namespace numerika
