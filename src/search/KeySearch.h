// The key search over the open index of an IndexCursor, shared by nummain
// and numprint: findkey (a bisection with a repeat stop), backtofirstequal
// and forwardtolastmatch. Each probe reads one index entry and one record;
// nothing of an index is held in memory. No screen: callers show results.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/FileStatus.h"
#include "records/IndexCursor.h"
#include "records/RecordField.h"

namespace numerika {

// How a program sets count for a standard index it has just opened.
enum class EntryCountRule {
    // nummain: the index's own entries (file length / 2).
    IndexEntries,
    // numprint: the data file's record count stands for the entries, except
    // for "hfin.idx" (index 3), which takes its own. Never more than the
    // index holds, so an index older than its data is not read past its end.
    DataRecords,
};

// Sets cursor.count for the standard index open in the cursor (0 when none).
void setentrycount(IndexCursor& cursor, EntryCountRule rule);

// The bisection midpoint: (low + high) / 2 to the nearest whole number, a
// half going to the even neighbour, and at least 1.
int searchmidpoint(int low, int high);

// What a search read, for the screen to report. status is that of the read
// that left the record buffer as it is: Ok, PartialRecord (shown with a
// warning), or the failure of an entry that could not be read (the index
// is damaged or older than its data file). After a failure position names
// that entry, recordnumber is 0 and the buffer a blank record.
struct SearchReport {
    FileStatus status = FileStatus::Ok;
    int probes = 0;  // entries read by the bisection (backtofirstequal not counted)
};

// Bisection over entries 1..count. Sets position, recordnumber, the record
// buffer and found (1 found, 0 not). On a match it steps back to the first
// equal entry, so equal keys give the lowest record number. On a miss the
// buffer holds the record at the last probe, a neighbour of the place the
// key would take. The bisection's midpoints never reach entry count when
// count is odd, so that entry is read once more when the search would
// otherwise stop below the key without having seen it. count < 1: found 0, position 0, a blank buffer and
// NoSuchEntry, without a read.
SearchReport findkey(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue);

// From position, steps back over entries whose records compare equal to the
// key and reads the first of them. An entry that cannot be read ends the
// run. Returns the status of the final read.
FileStatus backtofirstequal(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue);

// From position (whose entry is not tested), steps forward while the
// records match by comparekeyprefix, up to count, and reads the last of
// them. An entry that cannot be read ends the run. Returns the status of
// the final read.
FileStatus forwardtolastmatch(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue);

}  // namespace numerika
