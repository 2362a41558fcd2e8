// Stored words by value in any counting method, also those the data files
// do not store: each data file that holds a language of the methods is
// read once, first record to last, whatever the number of values asked.
// Each live record's word is counted once for all the methods of its
// language, and each value matched against every value asked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/CountingMethods.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::cli {

struct MethodMatch {
    std::size_t asked = 0;  // the value asked for it, by its place in the values given
    int datafile = 0;
    int recordnumber = 0;
    std::size_t record = 0;  // the record read, in MethodFindReport::records
    const CountingMethod* method = nullptr;
    std::int64_t value = 0;  // the record's value in the method
};

struct MethodFindReport {
    // Each record found, once however many methods and values it matched.
    std::vector<WordRecord> records;
    // By value asked (in the order given), then nearest first, then by
    // value, data file, method (registry order) and record.
    std::vector<MethodMatch> found;
    std::vector<std::string> errors;  // a data file that cannot be opened or read
};

// Every word (not marked for deletion) whose value in one of the methods
// lies within near of one of the values. A stored system's value is the
// record's field, as its index holds it; so "hebrew-final" matches only a
// word whose final total differs from its normal one (value2 not 0).
MethodFindReport findinmethods(const Settings& settings, std::span<const CountingMethod* const> methods,
                               std::span<const std::int64_t> values, std::int64_t near);

}  // namespace numerika::cli
