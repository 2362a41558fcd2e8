// The rebuild of a group's standard indexes without a screen: each pass
// reads its data file once through the buffered record reader, sorts
// (record number, key) entries and replaces its index file whole. The
// rebuild program shows its messages through the observer; the workspace
// maker runs it silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "records/IndexSort.h"
#include "records/Settings.h"
#include "records/IndexPasses.h"

namespace numerika {

// Element counts of the sort arrays for M bytes of memory: M / 33 for text
// entries, M / 5 for value entries at most 32767 (the highest record
// number), each rounded half to even.
std::int64_t textcapacity(std::size_t memory);
std::int64_t valuecapacity(std::size_t memory);

enum class PassStep {
    Reading,  // before the data file is read
    Sorting,  // after reading: taken = the number of entries filled
    Writing,  // after sorting, before the index file is replaced
};
using PassObserver = std::function<void(const IndexPass& pass, PassStep step, std::int64_t taken)>;
using MemoryMeasure = std::function<std::size_t()>;

enum class RebuildStatus {
    Ok,
    Refused,      // too many records: no index of the group was touched
    OpenFailed,   // the data file cannot be opened or created
    ReadFailed,   // a record could not be read: the pass's index is untouched
    WriteFailed,  // an index could not be written: the old one is untouched
    NotDurable,   // every index is in place, but the directory could not be synced
};

struct GroupResult {
    RebuildStatus status = RebuildStatus::Ok;
    std::int64_t records = 0;  // record count of the data file
    std::string message;       // for the screen when status is not Ok
};

// Runs the passes of a group in order. The data file is created empty when
// it is missing (its indexes are then written empty). Before any index is
// touched, a data file with more records than 32767 or than the arrays made
// from memory() hold is refused. Stops at the first failure. Every index is
// replaced whole; the group's word index (the one the index check compares)
// is put in place last, after all the others, so that a rebuild cut off
// part way leaves it out of step and the next check rebuilds the group.
GroupResult rebuildgroup(const Settings& settings, IndexGroup group, const MemoryMeasure& memory,
                         const PassObserver& observer = {});

// The entries each pass of rebuildgroup would write, handed to sink
// instead of written: the same reading, limits and sort, no file touched
// except that a missing data file is created empty as rebuildgroup does.
using PassEntriesSink = std::function<void(const IndexPass& pass, std::span<const std::int16_t> entries)>;
GroupResult sortgroup(const Settings& settings, IndexGroup group, const MemoryMeasure& memory,
                      const PassEntriesSink& sink);

struct WordIndexCheck {
    RebuildStatus status = RebuildStatus::Ok;  // Ok, OpenFailed or WriteFailed
    std::int64_t records = 0;                  // record count of the data file
    std::int64_t entries = 0;                  // entry count of the word index
    std::string message;
    bool matches() const { return records == entries; }
};

// Compares the record count of a group's data file with the entry count of
// its word index (file length / 2, rounded half to even). A missing data
// file or word index is created empty and counts 0.
WordIndexCheck checkwordindex(const Settings& settings, IndexGroup group);

// Writes the record numbers of elements 1..n of a sorted array as index
// file DataPath + name: entry i, signed 16-bit little-endian, at byte
// 2 (i - 1), exactly 2 n bytes. The file is replaced atomically.
bool writeindex(const Settings& settings, std::string_view name, std::span<const TextSortEntry> array,
                std::int64_t n);
bool writeindex(const Settings& settings, std::string_view name, std::span<const ValueSortEntry> array,
                std::int64_t n);

}  // namespace numerika
