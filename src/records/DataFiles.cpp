// Data file names, the rounded record count, and OpenDataFile.
#include "records/DataFiles.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace numerika {

// Translates data file numbers and languages into file names, and reads and writes word records by
// number on top of a RecordFile. Record numbers are checked against a count worked out afresh from
// the byte length, so an append is counted without any stored total to update. Because that count
// rounds, the last counted record may be partly present, and read fills in what is missing. A
// read-only file must pass through makewritable before write or append.
std::string_view datafilename(int datafile) {
    const std::optional<DataFile> file = datafileofnumber(datafile);
    return !file ? "" : *file == DataFile::HebrewGreek ? HebrewGreekFileName : EnochianFileName;
}

std::string_view datapackname(int datafile) {
    const std::optional<DataFile> file = datafileofnumber(datafile);
    return !file ? "" : *file == DataFile::HebrewGreek ? HebrewGreekPackName : EnochianPackName;
}

int datafileoflanguage(std::int16_t language) {
    return datafilenumber(language == LanguageCode::Enochian ? DataFile::Enochian : DataFile::HebrewGreek);
}

std::int64_t roundhalfeven(std::int64_t num, std::int64_t den) {
    const std::int64_t q = num / den;
    const std::int64_t twice = 2 * (num % den);
    // With den 84, 126 bytes give q = 1 and twice = 84, a tie on an odd q, so 2; 210 bytes tie on
    // q = 2 and stay 2.
    if (twice > den || (twice == den && q % 2 != 0)) return q + 1;
    return q;
}

std::int64_t datarecordcount(std::int64_t bytes) {
    return bytes <= 0 ? 0 : roundhalfeven(bytes, static_cast<std::int64_t>(WordRecordSize));
}

FileStatus OpenDataFile::open(const std::string& path, OpenMode mode) {
    file_.close();
    // Checked before opening, so that a missing file or a directory gets its own status and not a
    // plain OpenFailed.
    if (const FileStatus s = presence(path, mode); s != FileStatus::Ok) return s;
    return file_.open(path, WordRecordSize, mode) ? FileStatus::Ok : FileStatus::OpenFailed;
}

FileStatus OpenDataFile::makewritable() {
    if (!file_.isopen()) return FileStatus::NotOpen;
    if (file_.writable()) return FileStatus::Ok;
    // A copy, since reopening file_ may change the string that path() refers to.
    const std::string path = file_.path();
    return file_.open(path, WordRecordSize, OpenMode::ReadWrite) ? FileStatus::Ok : FileStatus::OpenFailed;
}

FileStatus OpenDataFile::read(std::int64_t r, WordRecord& out) {
    // The blank record only where a read fails: a scan reads many records.
    const auto blank = [&out](FileStatus s) {
        out = WordRecord{};
        return s;
    };
    if (!file_.isopen()) return blank(FileStatus::NotOpen);
    if (r < 1 || r > count()) return blank(FileStatus::NoSuchRecord);
    WordRecord::Bytes bytes;
    if (!file_.read(r, bytes)) return blank(FileStatus::ReadFailed);
    const std::size_t present = file_.presentbytes(r);
    // A 130-byte file counts as 2 records, the second with only 46 bytes present; the other 38
    // come from the blank record.
    if (present < WordRecordSize) {
        // Lay the bytes the file holds over a blank record, so missing text
        // reads as blanks and missing numbers as 0.
        WordRecord::Bytes padded = WordRecord{}.encode();
        std::copy_n(bytes.begin(), present, padded.begin());
        out = WordRecord::decode(padded);
        return FileStatus::PartialRecord;
    }
    out = WordRecord::decode(bytes);
    return FileStatus::Ok;
}

std::span<const std::uint8_t> OpenDataFile::wholerecords() const {
    const std::span<const std::uint8_t> bytes = file_.wholebytes();
    return bytes.first(bytes.size() - bytes.size() % WordRecordSize);
}

bool OpenDataFile::readwhole() {
    // One record of slack over the maximum leaves room for a trailing partial record in a full
    // file.
    if (file_.lengthbytes() > static_cast<std::int64_t>(MaxWordRecords + 1) * static_cast<std::int64_t>(WordRecordSize))
        return false;
    return file_.readwhole();
}

FileStatus OpenDataFile::write(std::int64_t r, const WordRecord& record) {
    if (!file_.isopen()) return FileStatus::NotOpen;
    // The bound keeps a rewrite from adding records; only append goes past count().
    if (r < 1 || r > count()) return FileStatus::NoSuchRecord;
    return file_.write(r, record.encode()) ? FileStatus::Ok : FileStatus::WriteFailed;
}

FileStatus OpenDataFile::append(const WordRecord& record, std::int64_t& recordnumber) {
    // Stays 0 on every failure, so a caller never holds the number of a record that was not
    // written.
    recordnumber = 0;
    if (!file_.isopen()) return FileStatus::NotOpen;
    // A 100-byte file counts 1 record, so the new one is record 2 and covers the 16 leftover
    // bytes; a 130-byte file counts 2, so it is record 3.
    const std::int64_t r = count() + 1;
    if (r > MaxWordRecords) return FileStatus::TooManyRecords;
    if (!file_.write(r, record.encode())) return FileStatus::WriteFailed;
    recordnumber = r;
    return FileStatus::Ok;
}

}  // namespace numerika
