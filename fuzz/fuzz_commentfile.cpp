// links: nk_records
// The comment file reader: the first 84 input bytes are a word record (its
// commentstart and commentcount are the fuzzed pointers), the rest is
// "comment.dat". The word's lines are read as the record display reads
// them, and every line of the file one by one.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "FuzzFiles.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"

using namespace numerika;
using fuzz::require;

// Tests two ways of reading one comment file. readwordcomments follows the pointers of the decoded
// record, and its status and lines are held against the raw bytes; CommentFile then reads the same
// file by line number. A property that fails aborts in require, so the return is reached only when
// all of them held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Zero-filled, so an input shorter than a record still decodes from a full-sized array.
    std::array<std::uint8_t, WordRecordSize> recordbytes{};
    std::copy_n(data, std::min(size, WordRecordSize), recordbytes.begin());
    const WordRecord record = WordRecord::decode(recordbytes);
    // An input no longer than the record gives an empty file, which is still written so that it
    // replaces the one from the run before.
    const fuzz::Bytes file =
        size > WordRecordSize ? fuzz::Bytes(data + WordRecordSize, size - WordRecordSize) : fuzz::Bytes();
    const std::string path = fuzz::writescratch(std::string(CommentFileName), file);
    // Rounds up so that a cut last line counts: one byte more than two whole lines makes 3.
    const auto lines = static_cast<std::int64_t>((file.size() + CommentRecordSize - 1) / CommentRecordSize);

    std::vector<CommentRecord> got;
    const FileStatus s = readwordcomments(path, record, got);
    require(got.size() <= static_cast<std::size_t>(MaxCommentLines), "never more than five lines");
    switch (s) {
        case FileStatus::Ok:
        case FileStatus::PartialRecord:
            require(got.size() == static_cast<std::size_t>(record.commentcount), "every line of the word read");
            require(
                record.commentcount == 0 || (record.commentstart >= 1 &&
                                             std::int64_t{record.commentstart} + record.commentcount - 1 <= lines),
                "lines read only from inside the file");
            break;
        case FileStatus::CommentsPastEnd:
            require(record.commentcount != 0, "a word without comments is never past the end");
            break;
        case FileStatus::BadCommentCount:
            require(record.commentcount < 0 || record.commentcount > MaxCommentLines, "bad count only when bad");
            break;
        default:
            require(false, "an unexpected status");
    }
    // Each line read is the file's bytes, blank-padded where it is cut.
    for (std::size_t j = 0; j < got.size(); ++j) {
        const std::size_t start =
            static_cast<std::size_t>(record.commentstart - 1 + static_cast<std::int64_t>(j)) * CommentRecordSize;
        require(start < file.size(), "a line read lies in the file");
        // Falls below a full record only where the file ends inside the line; the encoded bytes
        // from n on are then checked as padding.
        const std::size_t n = std::min(CommentRecordSize, file.size() - start);
        const auto bytes = got[j].encode();
        require(std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                           file.begin() + static_cast<std::ptrdiff_t>(start)),
                "a line is the file's bytes");
        require(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(),
                            [](std::uint8_t b) { return b == ' '; }),
                "a cut line is blank-padded");
    }

    CommentFile comments;
    require(comments.open(path, OpenMode::ReadOnly) == FileStatus::Ok, "the comment file opens");
    // Rounds down, unlike lines above: two whole lines and a piece of a third give 3, the number
    // of the cut line itself.
    require(comments.nextstart() == static_cast<std::int64_t>(file.size() / CommentRecordSize) + 1,
            "the next line number follows the length");
    CommentRecord line;
    for (std::int64_t r = 1; r <= lines; ++r) require(usable(comments.read(r, line)), "every line reads");
    require(comments.read(0, line) == FileStatus::CommentsPastEnd, "line 0 is outside");
    require(comments.read(lines + 1, line) == FileStatus::CommentsPastEnd, "the line after the last is outside");
    return 0;
}
