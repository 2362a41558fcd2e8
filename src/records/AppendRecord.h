// appendrecord: stores a new word at the end of the data file of its
// language and its comment lines at the end of "comment.dat".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Console.h"
#include "records/FileStatus.h"
#include "records/IndexCursor.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika {

struct AppendResult {
    FileStatus status = FileStatus::Ok;
    std::int64_t recordnumber = 0;  // the new word's record number
    std::int32_t commentstart = 0;  // 0 when it has no comments
    std::int16_t commentcount = 0;
};

// Copies word, meaning, language, value1..value4 and location of record
// into a new record and writes it as record (count + 1) of data file 1
// (language 1, 3 and anything else) or 2 (language 2), opened with
// opendatafile (the disk prompt may show). With count > 0 (at most 5, and
// at most lines.size()) "comment.dat" is opened (created when missing), the
// new record gets commentstart = comment length / 76 + 1 and commentcount =
// count, and the lines, blank-padded or cut to 76, are written and synced
// before the word record. The word record is appended marked for deletion
// and then rewritten in place unmarked, and synced. A failed write stops the
// append with WriteFailed (recordnumber 0): lines already written then
// belong to no word (the comment pack drops them), a record already
// appended is marked for deletion (the data-file pack drops it), and no
// record points to missing lines. A data file of 32767 records gives
// TooManyRecords and nothing is written. With count 0 both fields are 0 and
// the comment file is not opened. All files are closed at the end;
// cursor.datafile and cursor.count describe the data file after the append.
AppendResult appendrecord(Console& console, const Settings& settings, IndexCursor& cursor,
                          const WordRecord& record, std::span<const std::string> lines,
                          int count);

}  // namespace numerika
