// Stored words by value: each value system has its standard index, which is
// bisected (findkey) to the first entry of the wanted range and read
// forward while the values stay in it. Only index entries and the records
// they name are read, never the whole data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CountingMethods.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::cli {

struct FoundWord {
    int datafile = 0;
    int recordnumber = 0;
    WordRecord record;
    const CountingMethod* system = nullptr;  // a stored system of the registry
    std::int16_t value = 0;  // the value that matched
};

struct FindReport {
    std::vector<FoundWord> found;   // nearest to the value first
    std::vector<std::string> warnings;  // an index older than its data file
    std::vector<std::string> errors;    // an index that is missing or cannot be read
    int mostprobes = 0;             // the most bisection probes of one index
};

// Every word (not marked for deletion) with a value in value - near ..
// value + near, in every stored system (only nullptr) or in one. A Hebrew
// word whose final total equals its normal one (value2 0) matches "Hebrew
// final" by its normal total when that system alone is asked for.
FindReport findvalue(const Settings& settings, int value, int near, const CountingMethod* only);

}  // namespace numerika::cli
