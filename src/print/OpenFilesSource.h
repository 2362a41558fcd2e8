// The listing's reads from numprint's open files: entries of the open index
// with their records (the positioned read), and lines of "comment.dat".
#pragma once

#include "print/ListingSource.h"
#include "records/CommentFile.h"
#include "records/IndexCursor.h"

namespace numerika {

class OpenFilesSource : public ListingSource {
public:
    // Both outlive the source. A listing in index order visits the records
    // all over the data file, so the file is read into memory once here
    // rather than a window for every jump.
    OpenFilesSource(IndexCursor& cursor, CommentFile& comments) : cursor_(cursor), comments_(comments) {
        cursor_.data().readwhole();
    }
    ~OpenFilesSource() override { cursor_.data().dropwhole(); }
    OpenFilesSource(const OpenFilesSource&) = delete;
    OpenFilesSource& operator=(const OpenFilesSource&) = delete;

    FileStatus readentry(int position, WordRecord& record) override {
        const FileStatus s = positionedread(cursor_, position);
        record = cursor_.record;
        return s;
    }
    FileStatus readcomment(std::int32_t number, CommentRecord& comment) override {
        // With no comment file every line a word names is missing.
        const FileStatus s = comments_.read(number, comment);
        return s == FileStatus::NotOpen ? FileStatus::CommentsPastEnd : s;
    }

private:
    IndexCursor& cursor_;
    CommentFile& comments_;
};

}  // namespace numerika
