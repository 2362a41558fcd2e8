// Stored words by value: each value system has its standard index, which is
// bisected (findkey) to the first entry of the wanted range and read
// forward while the values stay in it. One value reads only the index
// entries and the records they name, never the whole data file.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CountingMethods.h"
#include "records/IndexCursor.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::cli {

struct FoundWord {
    int datafile = 0;
    int recordnumber = 0;
    WordRecord record;
    const CountingMethod* system = nullptr;  // a stored system of the counting methods
    std::int16_t value = 0;  // the value that matched
};

struct FindReport {
    std::vector<FoundWord> found;   // nearest to the value first
    std::vector<std::string> warnings;  // an index older than its data file
    std::vector<std::string> errors;    // an index that is missing or cannot be read
    int mostprobes = 0;             // the most bisection probes of one index
};

// The files of the value indexes, opened once (each data file once, each
// index once) and kept open across the values of one find, so that many
// values cost no more opening than one. Asked for several values, it holds
// the indexes in memory, and for many the data files too (at most 2.75 MB
// each): the bisections then read no file at all.
class ValueFinder {
public:
    // values: how many values will be asked for (it only decides what is
    // held in memory; any number may be asked).
    // only: one stored system, or nullptr for every one.
    ValueFinder(const Settings& settings, const CountingMethod* only, std::size_t values);
    ValueFinder(const ValueFinder&) = delete;
    ValueFinder& operator=(const ValueFinder&) = delete;

    // Every word (not marked for deletion) with a value in value - near ..
    // value + near, in every system or in the one given. A Hebrew word whose
    // final total equals its normal one (value2 0) matches "Hebrew final" by
    // its normal total when that system alone is asked for.
    FindReport find(int value, int near);

    // Values from which on the data files are held in memory.
    static constexpr std::size_t WholeDataFrom = 16;

private:
    // One data file, with the cursor every search of its indexes uses.
    struct Data {
        bool tried = false;
        IndexCursor cursor;
        std::string error;  // why it could not be opened; empty when open
    };
    // One index kept open (in a cursor of its own, without a data file);
    // it is swapped into its data file's cursor for a search.
    struct Kept {
        bool tried = false;
        IndexCursor held;
        FileStatus status = FileStatus::Ok;
        std::string warning;  // an index older than its data file
    };
    Data& data(int datafile);
    Kept& kept(int n);
    void scanrange(int n, int lo, int hi, FindReport& report,
                   const std::function<void(const IndexCursor&)>& each);

    const Settings& settings_;
    const CountingMethod* only_;
    std::size_t values_;
    std::vector<int> indexes_;  // the standard indexes searched, in order
    std::array<Data, 2> data_;
    std::vector<Kept> kept_;
};

// One value: a ValueFinder used once.
FindReport findvalue(const Settings& settings, int value, int near, const CountingMethod* only);

}  // namespace numerika::cli
