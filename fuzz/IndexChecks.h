// Checks the index fuzz targets share: every positioned read over the open
// index of a cursor keeps the pair (recordnumber, record buffer) sound.
#pragma once

#include "FuzzFiles.h"
#include "records/IndexCursor.h"

namespace numerika::fuzz {

// Reads every position 0..recordentries() + 1 of the open index. A usable
// read names a record of the data file and holds exactly that record; a
// failed one leaves recordnumber 0 and a blank buffer.
inline void checkpositionedreads(IndexCursor& cursor) {
    const std::int64_t entries = cursor.recordentries();
    require(entries >= 0 && entries <= MaxWordRecords, "record entries within 0..32767");
    for (std::int64_t p = 0; p <= entries + 1; ++p) {
        const FileStatus s = positionedread(cursor, p);
        if (usable(s)) {
            require(p >= 1 && p <= entries, "only positions 1..count read");
            require(cursor.recordnumber >= 1 && cursor.recordnumber <= cursor.datarecords(),
                    "a read record lies in the data file");
            WordRecord direct;
            require(usable(readrecord(cursor, cursor.recordnumber, direct)) && direct == cursor.record,
                    "the buffer holds the record the entry names");
        } else {
            require(cursor.recordnumber == 0 && cursor.record == WordRecord{},
                    "a failed read leaves no stale record");
        }
    }
}

}  // namespace numerika::fuzz
