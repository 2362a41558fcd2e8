// "comment.dat" access with every pointer checked against the file's end.
#include "records/CommentFile.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace numerika {

FileStatus CommentFile::open(const std::string& path, OpenMode mode) {
    // The old file is closed before the new path is checked, so a failed check leaves nothing open
    // rather than the previous file.
    file_.close();
    if (const FileStatus s = presence(path, mode); s != FileStatus::Ok) return s;
    return file_.open(path, CommentRecordSize, mode) ? FileStatus::Ok : FileStatus::OpenFailed;
}

FileStatus CommentFile::read(std::int64_t r, CommentRecord& out) {
    // The blank line only where a read fails: an export reads every line.
    const auto blank = [&out](FileStatus s) {
        out = CommentRecord{};
        return s;
    };
    if (!file_.isopen()) return blank(FileStatus::NotOpen);
    // The number of bytes present settles the outcome: 0 means the line is outside the file, fewer
    // than 76 a partial line, 76 a whole one.
    const std::size_t present = file_.presentbytes(r);
    if (present == 0) return blank(FileStatus::CommentsPastEnd);
    std::array<std::uint8_t, CommentRecordSize> bytes;
    if (!file_.read(r, bytes)) return blank(FileStatus::ReadFailed);
    // Everything after the bytes the file holds is overwritten, so with 50 present the last 26
    // become blanks whatever the buffer contained.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(present), bytes.end(), std::uint8_t{' '});
    out = CommentRecord::decode(bytes);
    return present < CommentRecordSize ? FileStatus::PartialRecord : FileStatus::Ok;
}

FileStatus CommentFile::write(std::int64_t r, const CommentRecord& line) {
    if (!file_.isopen()) return FileStatus::NotOpen;
    // Line nextstart() is allowed because writing it is how the file grows; a higher number would
    // leave a gap. With three whole lines, 1 to 4 are accepted.
    if (r < 1 || r > nextstart()) return FileStatus::CommentsPastEnd;
    return file_.write(r, line.encode()) ? FileStatus::Ok : FileStatus::WriteFailed;
}

FileStatus CommentFile::readlines(const WordRecord& record, std::vector<CommentRecord>& lines) {
    lines.clear();
    if (record.commentcount == 0) return FileStatus::Ok;
    FileStatus worst = FileStatus::Ok;
    std::int64_t n = record.commentcount;
    if (n < 0 || n > MaxCommentLines) {
        worst = FileStatus::BadCommentCount;
        // A negative count becomes 0, so no line is read but BadCommentCount is still returned; a
        // count of 8 reads five lines and returns the same status.
        n = std::clamp<std::int64_t>(n, 0, MaxCommentLines);
    }
    // This return replaces BadCommentCount when both the start and the count are wrong, and lines
    // stays empty.
    if (n > 0 && record.commentstart < 1) return FileStatus::CommentsPastEnd;
    for (std::int64_t j = 0; j < n; ++j) {
        // The line is added first and read in place, so a failed read has to take it off again
        // below. The sum is made in 64 bits because a start near the 32-bit maximum would
        // overflow.
        const FileStatus s = read(std::int64_t{record.commentstart} + j, lines.emplace_back());
        if (s == FileStatus::CommentsPastEnd || s == FileStatus::ReadFailed ||
            s == FileStatus::NotOpen) {
            lines.pop_back();
            return s;
        }
        // A partial line does not stop the loop and never hides a BadCommentCount found earlier.
        if (s == FileStatus::PartialRecord && worst == FileStatus::Ok) worst = s;
    }
    return worst;
}

FileStatus readwordcomments(const std::string& path, const WordRecord& record,
                            std::vector<CommentRecord>& lines) {
    // Cleared here as well as in readlines, because a failed open returns before readlines runs
    // and would leave the caller with the lines of an earlier word.
    lines.clear();
    if (record.commentcount == 0) return FileStatus::Ok;
    CommentFile file;
    const FileStatus s = file.open(path, OpenMode::ReadOnly);
    if (s == FileStatus::Missing) return FileStatus::CommentsPastEnd;
    if (s != FileStatus::Ok) return s;
    return file.readlines(record, lines);
}

}  // namespace numerika
