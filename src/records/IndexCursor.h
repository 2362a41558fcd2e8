// IndexCursor: the one open data file and the one open index of a program
// (nummain and numprint each own one), with the search state the screens
// share. The plain fields (IndexCursorState) travel in the SharedBlock; the
// open files do not, and are closed by the destructor.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Console.h"
#include "records/DataFiles.h"
#include "records/FileStatus.h"
#include "records/IndexFiles.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika {

struct IndexCursorState {
    std::int16_t datafile = 0;     // 1 Hebrew/Greek, 2 Enochian, 0 none yet
    std::int16_t indexnumber = 0;  // 1..9 standard, 10 special
    std::int16_t count = 0;        // records of the data file, or entries of the index
    std::int16_t position = 0;     // while shown, 1 <= position <= count
    std::int16_t recordnumber = 0; // the entry at position: the record in the buffer
    std::int16_t found = 0;        // 1 found, 0 not found / nothing, -1 special index loaded
    WordRecord record;             // the record read last

    bool operator==(const IndexCursorState&) const = default;
};

class IndexCursor : public IndexCursorState {
public:
    IndexCursor() = default;
    IndexCursor(IndexCursor&&) noexcept = default;
    IndexCursor& operator=(IndexCursor&&) noexcept = default;
    IndexCursor(const IndexCursor&) = delete;
    IndexCursor& operator=(const IndexCursor&) = delete;

    IndexCursorState& state() { return *this; }
    const IndexCursorState& state() const { return *this; }
    // Takes the fields (from a handed-over block); the files stay as they are.
    void setstate(const IndexCursorState& s) { state() = s; }

    OpenDataFile& data() { return data_; }
    IndexFile& index() { return index_; }
    bool dataopen() const { return data_.isopen(); }
    bool indexopen() const { return index_.isopen(); }
    // Record entries of the open index: all entries of a standard index,
    // all but the signature of a special one; 0 when none is open.
    std::int64_t recordentries() const { return indexopen() ? recordentries_ : 0; }
    // Record count of the open data file (not the reused count field).
    std::int64_t datarecords() const { return dataopen() ? data_.count() : 0; }

    // Exchanges the open index (with indexnumber, count and its record
    // entries) with that of another cursor, so one data file can be searched
    // through several indexes that stay open.
    void swapindex(IndexCursor& other);

    void closedata() { data_.close(); }
    void closeindex() { index_.close(); recordentries_ = 0; }
    void closeall() { closeindex(); closedata(); }

private:
    friend FileStatus openstandardindex(const Settings&, IndexCursor&, int);
    friend FileStatus openspecialindex(IndexCursor&, const std::string&);

    OpenDataFile data_;
    IndexFile index_;
    std::int64_t recordentries_ = 0;
};

enum class DiskPrompt {
    Show,  // nummain: a missing data file holds at the disk prompt
    Skip,  // numprint: open directly and read-only; a missing file gives Missing
};

// Opens data file n (1 "numerika.dat", 2 "numcalls.dat" in DataPath) for
// reading (writerecord and appendrecord open it to write when they write),
// closing the one open before; the open index is left
// alone. Sets datafile = n and count = the record count (at most 32767).
// Any other n: "Error: opendatafile -- bad file number." at the cursor, a
// 2-second pause, no data file open, BadFileNumber.
FileStatus opendatafile(Console& console, const Settings& settings, IndexCursor& cursor, int n,
                        DiskPrompt prompt = DiskPrompt::Show);

// Closes the open index, checks that standard index n belongs to the open
// data file and opens DataPath + its name for reading entries. A file of
// odd length is damaged and is not opened (OddIndexLength). Sets
// indexnumber = n always; does not set count (the caller takes
// index().entries()). A bad n writes "Error: openindexfile -- bad file
// number." and a mismatch "Error: openindexfile -- file / index mismatch."
// at the cursor (then the next line), without waiting; neither opens
// anything. A missing file gives Missing, with no message.
FileStatus openindexfile(Console& console, const Settings& settings, IndexCursor& cursor, int n);

// openindexfile without its messages, for callers that have no screen:
// BadFileNumber or IndexMismatch open nothing and say nothing.
FileStatus openstandardindex(const Settings& settings, IndexCursor& cursor, int n);

// Closes the open index and opens a special index (a ".spl" or "temp.idx"
// path) as the open index: indexnumber = 10, count = its record entries.
// The data file is opened separately by the caller (from the signature).
// A file of length 0 or of odd length is damaged and is not opened.
FileStatus openspecialindex(IndexCursor& cursor, const std::string& path);

// Entry k of the open index, 1..recordentries() (the signature of a special
// index is readsignature's).
EntryRead readindexentry(IndexCursor& cursor, std::int64_t k);
// The signature entry (entry count + 1) of the open special index.
EntryRead readsignature(IndexCursor& cursor);

// Positioned read: entry p of the open index into recordnumber, then that
// record of the open data file into the record buffer. position is not
// changed. On failure (NoSuchEntry, BadIndexEntry for an entry outside
// 1..the data file's records, NotOpen, ReadFailed) recordnumber is 0 and
// the buffer a blank record, so no stale pair can be written back.
// PartialRecord: read, usable, with a warning.
FileStatus positionedread(IndexCursor& cursor, std::int64_t p);

// Record r of the open data file (1..its record count).
FileStatus readrecord(IndexCursor& cursor, std::int64_t r, WordRecord& out);
// Rewrites record r of the open data file in place (1..its record count).
FileStatus writerecord(IndexCursor& cursor, std::int64_t r, const WordRecord& record);

}  // namespace numerika
