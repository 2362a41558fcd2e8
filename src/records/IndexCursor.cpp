// The open data file and index of a program: opening, the positioned read,
// and record access through the cursor.
#include "records/IndexCursor.h"

#include <algorithm>
#include <utility>

#include "records/DiskPrompt.h"

namespace numerika {

namespace {

// Opens the data file and index of a cursor and reads records through them: a position selects an
// index entry, and the entry's value is the record number in the data file. The data file has to
// be opened before a standard index, whose table entry is compared with cursor.datafile; a special
// index is opened without that comparison. Both opendatafile and openspecialindex set the shared
// count field, so bounds checks use recordentries() and datarecords() instead.
std::int16_t clamp16(std::int64_t n) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(n, 0, MaxWordRecords));
}

// Writes a line at the cursor and moves to the start of the next row.
void printline(Console& console, std::string_view text) {
    console.print(text);
    const int row = console.cursorrow();
    // On row 25 the cursor goes back to column 1 of the same row, as there is no row below to move
    // to.
    console.locate(row < 25 ? row + 1 : 25, 1);
}

}  // namespace

FileStatus opendatafile(Console& console, const Settings& settings, IndexCursor& cursor, int n,
                        DiskPrompt prompt) {
    // Closed before the number is checked, so every failure leaves no data file open. The datafile
    // and count fields then still hold their earlier values; dataopen() tells the difference.
    cursor.closedata();
    const std::string_view name = datafilename(n);
    if (name.empty()) {
        printline(console, "Error: opendatafile -- bad file number.");
        console.pause(2);
        return FileStatus::BadFileNumber;
    }
    if (prompt == DiskPrompt::Show)
        insertdisk(console, settings.datadrive, settings.datapath, std::string(name));
    // Read-only for counting, searching and browsing, so a data base that
    // cannot be written can still be read; a write opens it to write.
    const FileStatus s = cursor.data().open(settings.dataname(name), OpenMode::ReadOnly);
    if (s != FileStatus::Ok) return s;
    cursor.datafile = static_cast<std::int16_t>(n);
    cursor.count = clamp16(cursor.data().count());
    return FileStatus::Ok;
}

FileStatus openstandardindex(const Settings& settings, IndexCursor& cursor, int n) {
    cursor.closeindex();
    const StandardIndex* index = standardindex(n);
    // Set ahead of the checks, so after a failure it names the index asked for while indexopen()
    // is false.
    cursor.indexnumber = static_cast<std::int16_t>(n);
    if (!index) return FileStatus::BadFileNumber;
    if (index->datafile != cursor.datafile) return FileStatus::IndexMismatch;
    FileStatus status = cursor.index_.open(settings.dataname(index->filename));
    // The length is known only once the file is open, so a damaged index is opened first and
    // closed again.
    if (status == FileStatus::Ok && cursor.index_.oddlength()) {
        cursor.index_.close();
        status = FileStatus::OddIndexLength;
    }
    if (status == FileStatus::Ok)
        cursor.recordentries_ = std::min<std::int64_t>(cursor.index_.entries(), MaxWordRecords);
    return status;
}

FileStatus openindexfile(Console& console, const Settings& settings, IndexCursor& cursor, int n) {
    const FileStatus status = openstandardindex(settings, cursor, n);
    // Only these two statuses print a line; a missing or damaged file is left to the caller to
    // report.
    if (status == FileStatus::BadFileNumber) printline(console, "Error: openindexfile -- bad file number.");
    if (status == FileStatus::IndexMismatch) printline(console, "Error: openindexfile -- file / index mismatch.");
    return status;
}

FileStatus openspecialindex(IndexCursor& cursor, const std::string& path) {
    cursor.closeindex();
    FileStatus status = cursor.index_.open(path);
    if (status != FileStatus::Ok) return status;
    // Zero is even, so the oddlength test would let an empty file through, and entries() - 1 below
    // would be -1.
    if (cursor.index_.lengthbytes() == 0) status = FileStatus::EmptySpecialIndex;
    else if (cursor.index_.oddlength()) status = FileStatus::OddIndexLength;
    if (status != FileStatus::Ok) {
        cursor.index_.close();
        return status;
    }
    // The last entry is the signature: 101 entries give 100 records, and a file holding just the
    // signature opens with 0.
    cursor.recordentries_ = std::min<std::int64_t>(cursor.index_.entries() - 1, MaxWordRecords);
    cursor.indexnumber = SpecialIndexNumber;
    cursor.count = clamp16(cursor.recordentries_);
    return FileStatus::Ok;
}

// The data file, position, recordnumber and record stay behind, so after a swap position still
// refers to the index that was exchanged away.
void IndexCursor::swapindex(IndexCursor& other) {
    std::swap(index_, other.index_);
    std::swap(recordentries_, other.recordentries_);
    std::swap(indexnumber, other.indexnumber);
    std::swap(count, other.count);
}

EntryRead readindexentry(IndexCursor& cursor, std::int64_t k) {
    if (!cursor.indexopen()) return EntryRead{};
    // In a special index of 101 entries, k = 101 is refused here, so the signature is never taken
    // for a record number.
    if (k < 1 || k > cursor.recordentries()) return EntryRead{FileStatus::NoSuchEntry, 0};
    return cursor.index().read(k);
}

EntryRead readsignature(IndexCursor& cursor) {
    if (!cursor.indexopen()) return EntryRead{};
    // The last entry of a standard index is an ordinary record number, not a signature.
    if (cursor.indexnumber != SpecialIndexNumber) return EntryRead{FileStatus::NoSuchEntry, 0};
    return cursor.index().read(cursor.index().entries());
}

FileStatus positionedread(IndexCursor& cursor, std::int64_t p) {
    auto fail = [&cursor](FileStatus s) {
        cursor.recordnumber = 0;
        cursor.record = WordRecord{};
        return s;
    };
    const EntryRead e = readindexentry(cursor, p);
    if (e.status != FileStatus::Ok) return fail(e.status);
    if (!cursor.dataopen()) return fail(FileStatus::NotOpen);
    // Compared with the data file's own record count, because cursor.count may hold the number of
    // index entries.
    if (e.entry < 1 || e.entry > cursor.datarecords()) return fail(FileStatus::BadIndexEntry);
    const FileStatus s = cursor.data().read(e.entry, cursor.record);
    if (!usable(s)) return fail(s);
    cursor.recordnumber = e.entry;
    return s;
}

FileStatus readrecord(IndexCursor& cursor, std::int64_t r, WordRecord& out) {
    return cursor.data().read(r, out);
}

FileStatus writerecord(IndexCursor& cursor, std::int64_t r, const WordRecord& record) {
    // Reopens the file at the first write; once it is writable this returns Ok at once.
    if (const FileStatus s = cursor.data().makewritable(); s != FileStatus::Ok) return s;
    return cursor.data().write(r, record);
}

}  // namespace numerika
