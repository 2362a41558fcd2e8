// Message texts of the records layer's file statuses.
#include "records/FileStatus.h"

#include "platform/FileSystem.h"

namespace numerika {

// The switch names each enumerator and has no default, so a compiler that checks enum switches can
// point out a status added without a text. The views refer to string literals and stay valid for
// the whole run.
std::string_view statusmessage(FileStatus s) {
    switch (s) {
        case FileStatus::Ok: return "";
        case FileStatus::PartialRecord: return "Damaged data file: the last record is incomplete.";
        case FileStatus::NotOpen: return "No file is open.";
        case FileStatus::Missing: return "File not found.";
        case FileStatus::NotOrdinary: return "The name is not an ordinary file (a directory, pipe or device).";
        case FileStatus::OpenFailed: return "The file cannot be opened.";
        case FileStatus::NoSuchRecord: return "No such record in the data file.";
        case FileStatus::NoSuchEntry: return "No such entry in the index.";
        case FileStatus::BadIndexEntry:
            return "Damaged index: an entry points outside the data file. Sort the files.";
        case FileStatus::EmptySpecialIndex: return "Damaged special index: the file is empty.";
        case FileStatus::OddIndexLength: return "Damaged index: the file length is odd.";
        case FileStatus::CommentsPastEnd:
            return "Comment lines missing: they lie beyond the end of comment.dat.";
        case FileStatus::BadCommentCount: return "Damaged record: bad number of comment lines.";
        case FileStatus::TooManyRecords: return "The data file is full (32767 records).";
        case FileStatus::BadFileNumber: return "Bad file number.";
        case FileStatus::IndexMismatch: return "The index does not belong to the open data file.";
        case FileStatus::ReadFailed: return "The file could not be read.";
        case FileStatus::WriteFailed: return "The file could not be written. Is the disk full?";
    }
    // Reached only by a value outside the enumerators, such as one cast from a stray integer.
    return "Unknown file error.";
}

// Looks at the path without opening it. The file can still change or vanish before the open, so
// the caller must check the open's own result as well.
FileStatus presence(const std::string& path, OpenMode mode) {
    switch (pathkind(path)) {
        case PathKind::Ordinary: return FileStatus::Ok;
        case PathKind::Other: return FileStatus::NotOrdinary;
        case PathKind::Missing: break;
    }
    // Only a path with nothing there gets this far. A creating mode passes because its open makes
    // the file; a directory was refused above in each mode.
    return mode == OpenMode::ReadWriteCreate ? FileStatus::Ok : FileStatus::Missing;
}

}  // namespace numerika
