// The outcome of a file operation of the records layer, with one table of
// message texts that a screen shows on rows 22-24 (each fits 76 columns).
#pragma once

#include <string>
#include <string_view>

#include "platform/RecordFile.h"

namespace numerika {

enum class FileStatus {
    Ok,
    PartialRecord,      // read a trailing partial record, missing bytes zero
    NotOpen,            // no data file / index / comment file open
    Missing,            // the file does not exist
    NotOrdinary,        // the name is a directory, a pipe or a device
    OpenFailed,         // exists but cannot be opened
    NoSuchRecord,       // record number outside the data file
    NoSuchEntry,        // position outside the open index
    BadIndexEntry,      // index entry 0, negative or past the data file's end
    EmptySpecialIndex,  // special index of length 0 (no signature entry)
    OddIndexLength,     // index file of odd length: damaged
    CommentsPastEnd,    // a word's comment lines lie beyond comment.dat's end
    BadCommentCount,    // commentcount negative or above 5
    TooManyRecords,     // a data file cannot grow past 32767 records
    BadFileNumber,      // opendatafile / openindexfile with a bad number
    IndexMismatch,      // index does not belong to the open data file
    ReadFailed,
    WriteFailed,
};

// A record was read and may be shown (possibly with a warning).
constexpr bool usable(FileStatus s) {
    return s == FileStatus::Ok || s == FileStatus::PartialRecord;
}

// The text a screen shows for a status ("" for Ok).
std::string_view statusmessage(FileStatus s);

// Whether a file may be opened in the mode: NotOrdinary for a directory,
// pipe or device, Missing when there is none and the mode does not create
// one, else Ok.
FileStatus presence(const std::string& path, OpenMode mode);

}  // namespace numerika
