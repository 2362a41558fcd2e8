// Index files: headerless files of signed 16-bit little-endian record
// numbers, entry k at byte 2 (k - 1). The nine standard indexes, special
// indexes ending in a signature entry (256 x data file + field code), their
// readers and writers, and deletespecialindexes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordFile.h"
#include "records/FileNames.h"
#include "records/FileStatus.h"
#include "records/RecordField.h"
#include "records/Settings.h"

namespace numerika {

inline constexpr std::size_t IndexEntrySize = 2;
inline constexpr std::int16_t SpecialIndexNumber = 10;  // indexnumber of a special index
inline constexpr std::size_t MaxSpecialIndexes = 50;  // names a listing considers

struct StandardIndex {
    std::int16_t number;        // 1..9, the Search menu item
    std::string_view filename;  // in DataPath
    std::int16_t datafile;      // 1 "numerika.dat", 2 "numcalls.dat"
    RecordField key;
};

inline constexpr std::array<StandardIndex, 9> StandardIndexes{{
    {1, "hword.idx", 1, RecordField::Word},
    {2, "hsng.idx", 1, RecordField::Value1},
    {3, "hfin.idx", 1, RecordField::Value2},  // only records with value2 != 0
    {4, "ewords.idx", 2, RecordField::Word},
    {5, "eas.idx", 2, RecordField::Value1},
    {6, "eoctal.idx", 2, RecordField::Value2},
    {7, "egeo.idx", 2, RecordField::Value3},
    {8, "ehse.idx", 2, RecordField::Value4},
    {9, "emn.idx", 2, RecordField::Meaning},
}};

// The table row of index number n, or nullptr outside 1..9.
const StandardIndex* standardindex(int number);

// The signature entry of a special index: 256 x data file + field code.
constexpr std::int16_t makesignature(int datafile, RecordField field) {
    return static_cast<std::int16_t>(datafile * 256 + fieldcode(field));
}
// Integer division and remainder as the readers take them.
constexpr int signaturedatafile(std::int16_t signature) { return signature / 256; }
constexpr int signaturefieldcode(std::int16_t signature) { return signature % 256; }
constexpr std::optional<RecordField> signaturefield(std::int16_t signature) {
    return fieldofcode(signaturefieldcode(signature));
}

struct EntryRead {
    FileStatus status = FileStatus::NotOpen;  // Ok, NoSuchEntry, NotOpen, ReadFailed
    std::int16_t entry = 0;
};

// One index file open for reading entries.
class IndexFile {
public:
    FileStatus open(const std::string& path);  // Missing / OpenFailed / Ok
    void close() { file_.close(); }
    bool isopen() const { return file_.isopen(); }
    const std::string& path() const { return file_.path(); }
    std::int64_t lengthbytes() const { return file_.lengthbytes(); }
    // Whole entries: length / 2 (a stray odd byte is not an entry).
    std::int64_t entries() const { return file_.count(); }
    bool oddlength() const { return file_.lengthbytes() % 2 != 0; }
    // Holds the whole index in memory (at most 64 KiB) for the reads that
    // follow, when many searches go through it; false on a failed read.
    bool readwhole();
    // Entry k, 1..entries(); NoSuchEntry outside.
    EntryRead read(std::int64_t k);

private:
    RecordFile file_;
};

// The bytes of an index holding these entries.
std::vector<std::uint8_t> encodeindex(std::span<const std::int16_t> entries);
// Writes a standard index (entries only), replacing the file atomically.
bool writeindexfile(const std::string& path, std::span<const std::int16_t> entries);
// Writes a special index: the entries, then the signature entry.
bool writespecialindex(const std::string& path, std::span<const std::int16_t> entries,
                       std::int16_t signature);

struct IndexRead {
    FileStatus status = FileStatus::Missing;  // Ok, Missing, OpenFailed, OddIndexLength, ReadFailed
    std::vector<std::int16_t> entries;        // every whole entry (OddIndexLength too)
};
// Reads a whole index file (at most 65536 entries are taken).
IndexRead readindexfile(const std::string& path);

struct SignatureRead {
    // Ok; Missing; OpenFailed; EmptySpecialIndex (length 0: no signature);
    // OddIndexLength (damaged; nothing is trusted); ReadFailed.
    FileStatus status = FileStatus::Missing;
    std::int16_t signature = 0;
    std::int64_t recordentries = 0;  // length / 2 - 1
};
SignatureRead readsignaturefile(const std::string& path);

struct SpecialIndexCleanup {
    std::vector<std::string> deleted;  // bare names removed
    std::vector<std::string> skipped;  // damaged (length 0 or odd) or unreadable: left alone
};
// Deletes every saved special index of data file d: the names that
// listfiles(DataPath + "*.spl") gives (the first 50; upper-case names count)
// whose last entry / 256 equals d. Damaged ones are left and reported.
SpecialIndexCleanup deletespecialindexes(const Settings& settings, int datafile);

}  // namespace numerika
