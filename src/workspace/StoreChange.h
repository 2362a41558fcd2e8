// The all-or-nothing step that every change of many records at once goes
// through (an import that adds words, a refresh that replaces meanings):
// the change is recorded as begun, the new comment lines go to the end of
// "comment.dat" and each data file that changes is written whole beside
// it; then the switch-over (the renames and the rebuild of the indexes of
// the files that changed) is recorded as complete and carried out. Cut off
// before that record, the next writer undoes it (comment.dat cut back);
// after it, finishes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika {

// A data file while a change is made: its bytes as they will be written.
struct DataImage {
    std::vector<std::uint8_t> bytes;  // whole records only
    std::int64_t records = 0;         // before the change
    bool changed = false;
};

// Reads a data file (missing: empty). A trailing partial record is treated
// as appendrecord treats it: one of more than half a record counts and is
// completed with zero bytes, a shorter one is overwritten. False when it
// cannot be read.
bool loaddataimage(const std::string& path, DataImage& image);

// The record at index r of an image.
WordRecord recordat(const DataImage& image, std::int64_t r);

// One record the change writes, with the comment lines it points to
// (none: it points to none).
struct ChangedRecord {
    WordRecord record;
    const std::vector<std::string>* comments = nullptr;
    std::int64_t at = -1;  // the record it replaces, or -1: appended
};

// A pack or an import left cut off is finished or undone first, as every
// writer does; "" when the writer may go on, else why not.
std::string finishcutoff(const Settings& settings);

struct ChangeResult {
    bool ok = false;
    // The records are stored but their switch-over is left to the next
    // writer (ok false, error says so).
    bool pending = false;
    // Not ok and the files are as they were before it (so what the caller
    // wrote for it may go too).
    bool undone = false;
    std::string error;
};

// What a caller says of a change left pending: what ("The words") is
// stored, and who finishes the switch-over.
std::string pendingnote(std::string_view what);

// Stores the changes into the images of data files 1 and 2 (indexed 0 and
// 1) and switches the data base over to them. The caller holds the writer
// lock. beforecommit, when given, runs once everything is written and
// before the switch-over is recorded: an error it returns undoes the change.
ChangeResult storechange(const Settings& settings, std::array<DataImage, 2>& files, std::vector<ChangedRecord>& changes,
                         const std::function<std::string()>& beforecommit = {});

}  // namespace numerika
