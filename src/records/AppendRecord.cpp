// appendrecord: a new word at the end of its data file, its comment lines
// at the end of "comment.dat", written lines first so a fault never leaves
// a word pointing to lines that are not there, and the word record staged
// as deleted so a cut-off write never leaves a half word.
#include "records/AppendRecord.h"

#include <algorithm>
#include <limits>

#include "records/CommentFile.h"
#include "records/DataFiles.h"

namespace numerika {

AppendResult appendrecord(Console& console, const Settings& settings, IndexCursor& cursor,
                          const WordRecord& record, std::span<const std::string> lines,
                          int count) {
    AppendResult result;
    const int datafile = datafileoflanguage(record.language);
    result.status = opendatafile(console, settings, cursor, datafile, DiskPrompt::Show);
    if (result.status != FileStatus::Ok) {
        cursor.closeall();
        return result;
    }

    // Every field of the word; the comment pointers are this append's own.
    WordRecord out = record;
    out.commentstart = 0;
    out.commentcount = 0;

    // A full data file is refused before anything is written, so that no
    // attempt leaves comment lines behind.
    if (cursor.data().count() + 1 > MaxWordRecords) {
        result.status = FileStatus::TooManyRecords;
        cursor.closeall();
        return result;
    }
    if (result.status = cursor.data().makewritable(); result.status != FileStatus::Ok) {
        cursor.closeall();
        return result;
    }

    const int n = std::clamp(count, 0, std::min(MaxCommentLines, static_cast<int>(lines.size())));
    CommentFile comments;
    if (n > 0) {
        result.status = comments.open(settings.dataname(CommentFileName), OpenMode::ReadWriteCreate);
        if (result.status != FileStatus::Ok) {
            cursor.closeall();
            return result;
        }
        if (comments.nextstart() + n - 1 > std::numeric_limits<std::int32_t>::max()) {
            result.status = FileStatus::WriteFailed;
            cursor.closeall();
            return result;
        }
        out.commentstart = static_cast<std::int32_t>(comments.nextstart());
        out.commentcount = static_cast<std::int16_t>(n);
    }

    // The comment lines go first and reach the disk before the word record
    // that points to them is written. A fault between the two leaves lines
    // that no word points to, which the comment pack drops; the other order
    // would leave a stored word pointing past the end of "comment.dat".
    for (int j = 0; j < n && result.status == FileStatus::Ok; ++j)
        result.status =
            comments.write(out.commentstart + j, CommentRecord::fromtext(lines[static_cast<std::size_t>(j)]));
    if (result.status == FileStatus::Ok && n > 0 && !comments.sync()) result.status = FileStatus::WriteFailed;

    // The word record goes in two steps, so that a write the disk cuts
    // short never leaves a live word behind: first appended marked for
    // deletion, then rewritten in place as it is (a write over existing
    // bytes, which a full disk does not cut). A cut-off first copy (more
    // than half a record counts as a record) or a fault before the second
    // step leaves a deleted record, which the data-file pack drops.
    if (result.status == FileStatus::Ok) {
        WordRecord staged = out;
        staged.markdeleted();
        result.status = cursor.data().append(staged, result.recordnumber);
    }
    if (result.status == FileStatus::Ok) result.status = cursor.data().write(result.recordnumber, out);
    if (result.status == FileStatus::Ok && !cursor.data().sync()) result.status = FileStatus::WriteFailed;

    if (result.status == FileStatus::Ok) {
        result.commentstart = out.commentstart;
        result.commentcount = out.commentcount;
    } else {
        result.recordnumber = 0;
    }
    cursor.count = static_cast<std::int16_t>(
        std::min<std::int64_t>(cursor.data().count(), MaxWordRecords));
    cursor.closeall();
    return result;
}

}  // namespace numerika
