// "comment.dat": 76-byte CommentRecords of both data files, numbered from 1.
// New lines always go to the end; a word's lines are read back by its
// commentstart and commentcount, checked against the file's end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "records/CommentRecord.h"
#include "records/FileStatus.h"
#include "records/WordRecord.h"

namespace numerika {

class CommentFile {
public:
    // ReadWriteCreate creates the file when missing.
    FileStatus open(const std::string& path, OpenMode mode);
    void close() { file_.close(); }
    bool isopen() const { return file_.isopen(); }
    std::int64_t lengthbytes() const { return file_.lengthbytes(); }
    // Whole records: length / 76, rounded down.
    std::int64_t count() const { return file_.count(); }
    // Number the next appended line gets: length / 76 (whole division) + 1.
    // An empty file gives 1; a trailing partial line is overwritten.
    std::int64_t nextstart() const { return file_.count() + 1; }

    // Line r: Ok, PartialRecord (a trailing partial line, the rest blank),
    // CommentsPastEnd (r outside the file; out blank), NotOpen, ReadFailed.
    FileStatus read(std::int64_t r, CommentRecord& out);
    // Writes line r, 1..nextstart() only.
    FileStatus write(std::int64_t r, const CommentRecord& line);
    bool sync() { return file_.sync(); }

    // The lines of a word: commentcount lines from commentstart. Lines that
    // lie past the end are not read (CommentsPastEnd, with the lines that
    // exist); a commentcount outside 0..5 gives BadCommentCount and at most
    // five lines. commentcount 0 gives no lines and Ok.
    FileStatus readlines(const WordRecord& record, std::vector<CommentRecord>& lines);

private:
    RecordFile file_;
};

// Opens path read-only and reads the word's lines; a word without comments
// never opens the file. A missing file with comments due: CommentsPastEnd.
FileStatus readwordcomments(const std::string& path, const WordRecord& record,
                            std::vector<CommentRecord>& lines);

}  // namespace numerika
