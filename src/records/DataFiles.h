// The word data files ("numerika.dat", "numcalls.dat"): names, data file
// numbers, the record count rounded half to even from the length, and
// OpenDataFile, one open data file read through the buffered RecordFile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RecordFile.h"
#include "records/FileNames.h"
#include "records/FileStatus.h"
#include "records/WordRecord.h"

namespace numerika {

// The two word data files, by the numbers that index files, special-index
// signatures and the shared block store for them.
enum class DataFile : std::int16_t { HebrewGreek = 1, Enochian = 2 };
constexpr int datafilenumber(DataFile file) { return static_cast<int>(file); }
// The data file a stored number names; nothing for any other number.
constexpr std::optional<DataFile> datafileofnumber(int number) {
    if (number == datafilenumber(DataFile::HebrewGreek)) return DataFile::HebrewGreek;
    if (number == datafilenumber(DataFile::Enochian)) return DataFile::Enochian;
    return std::nullopt;
}

// "numerika.dat" / "numcalls.dat" for 1 / 2, "" for any other number.
std::string_view datafilename(int datafile);
// "numerika.new" / "numcalls.new" for 1 / 2 (pack temporaries), else "".
std::string_view datapackname(int datafile);
// Data file number of a language: 2 for Enochian, 1 for everything else.
int datafileoflanguage(std::int16_t language);
// The language a record of a data file is counted in: every record of the
// Enochian file is Enochian; in the Hebrew and Greek file any code but
// Greek counts as Hebrew.
inline std::int16_t languageofrecord(int datafile, std::int16_t languagefield) {
    if (datafileofnumber(datafile) == DataFile::Enochian) return LanguageCode::Enochian;
    return languagefield == LanguageCode::Greek ? LanguageCode::Greek : LanguageCode::Hebrew;
}
inline std::int16_t languageofrecord(int datafile, const WordRecord& record) {
    return languageofrecord(datafile, record.language);
}
inline std::int16_t languageofrecord(int datafile, const EncodedRecord& record) {
    return languageofrecord(datafile, record.language());
}

// num / den to the nearest whole number, a half to the even neighbour
// (num >= 0, den > 0).
std::int64_t roundhalfeven(std::int64_t num, std::int64_t den);
// Record count of a data file of this many bytes: bytes / 84 rounded half
// to even, so a trailing partial record longer than 42 bytes counts.
std::int64_t datarecordcount(std::int64_t bytes);

class OpenDataFile {
public:
    // Opens a data file (Missing / OpenFailed / Ok); closes any open before.
    FileStatus open(const std::string& path, OpenMode mode);
    void close() { file_.close(); }
    // Opens the same file again for reading and writing, when it was open
    // read-only: files are opened to write only when a write is due.
    FileStatus makewritable();
    bool isopen() const { return file_.isopen(); }
    const std::string& path() const { return file_.path(); }
    std::int64_t lengthbytes() const { return file_.lengthbytes(); }
    // Record count, rounded half to even from the length (see above).
    std::int64_t count() const { return datarecordcount(file_.lengthbytes()); }

    // Record r (1..count). Ok; PartialRecord for a trailing partial record
    // (its missing text bytes read as blanks and its missing integers as 0,
    // so it has no comments);
    // NoSuchRecord for r outside 1..count (out is then a blank record);
    // NotOpen; ReadFailed.
    FileStatus read(std::int64_t r, WordRecord& out);
    // Rewrites record r in place, 1..count only (NoSuchRecord otherwise).
    FileStatus write(std::int64_t r, const WordRecord& record);
    // Writes record count + 1 (over a partial record that did not count, or
    // after one that did) and gives its number. TooManyRecords at 32767.
    FileStatus append(const WordRecord& record, std::int64_t& recordnumber);
    bool sync() { return file_.sync(); }
    // Holds the whole file in memory for the reads that follow, when it is
    // no longer than MaxWordRecords records (2.75 MB): a reader in index
    // order jumps all over the file. False (reads then go to the file as
    // usual) for a longer file or a failed read.
    bool readwhole();
    void dropwhole() { file_.dropwhole(); }
    // The encoded records readwhole holds, whole records only (a trailing
    // partial one is left to read()); empty when it holds none.
    std::span<const std::uint8_t> wholerecords() const;

private:
    RecordFile file_;
};

}  // namespace numerika
