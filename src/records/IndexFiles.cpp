// Index file reading and writing, signatures and deletespecialindexes.
#include "records/IndexFiles.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/LittleEndian.h"
#include "platform/TextFile.h"

namespace numerika {

namespace {
// Reads and writes index files as flat runs of 2-byte entries. Readers open an IndexFile, fetch
// entries by 1-based number and hand back a status with whatever they got; writers encode all
// entries in memory first and then replace the file in one step. The cleanup at the end relies on
// the signature reader to decide which special indexes belong to a data file.
constexpr std::int64_t MaxReadEntries = 65536;
}

const StandardIndex* standardindex(int number) {
    // SpecialIndexNumber (10) also falls outside the table, so a special index gets nullptr here.
    if (number < 1 || number > static_cast<int>(StandardIndexes.size())) return nullptr;
    return &StandardIndexes[static_cast<std::size_t>(number - 1)];
}

FileStatus IndexFile::open(const std::string& path) {
    // Closing first means a failed open leaves no earlier file behind for read to draw on.
    file_.close();
    if (const FileStatus s = presence(path, OpenMode::ReadOnly); s != FileStatus::Ok) return s;
    return file_.open(path, IndexEntrySize, OpenMode::ReadOnly) ? FileStatus::Ok
                                                                : FileStatus::OpenFailed;
}

bool IndexFile::readwhole() {
    // The extra entry leaves room for a signature: (65536 + 1) * 2 = 131074 bytes is the longest
    // file loaded. A longer one returns false but stays open, so read still works on it.
    if (file_.lengthbytes() > (MaxReadEntries + 1) * static_cast<std::int64_t>(IndexEntrySize)) return false;
    return file_.readwhole();
}

EntryRead IndexFile::read(std::int64_t k) {
    EntryRead e;
    if (!file_.isopen()) return e;
    if (k < 1 || k > entries()) {
        e.status = FileStatus::NoSuchEntry;
        return e;
    }
    std::array<std::uint8_t, IndexEntrySize> b{};
    if (!file_.read(k, b)) {
        e.status = FileStatus::ReadFailed;
        return e;
    }
    e.entry = loadle16signed(b.data());
    e.status = FileStatus::Ok;
    return e;
}

std::vector<std::uint8_t> encodeindex(std::span<const std::int16_t> entries) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(entries.size() * IndexEntrySize);
    // The cast keeps the bit pattern, so -1 becomes 65535 and is stored as FF FF.
    for (const std::int16_t v : entries) appendle16(bytes, static_cast<std::uint16_t>(v));
    return bytes;
}

bool writeindexfile(const std::string& path, std::span<const std::int16_t> entries) {
    return writefileatomically(path, encodeindex(entries));
}

bool writespecialindex(const std::string& path, std::span<const std::int16_t> entries,
                       std::int16_t signature) {
    std::vector<std::int16_t> all(entries.begin(), entries.end());
    all.push_back(signature);
    return writeindexfile(path, all);
}

IndexRead readindexfile(const std::string& path) {
    IndexRead result;
    IndexFile file;
    result.status = file.open(path);
    if (result.status != FileStatus::Ok) return result;
    // A longer file is cut here without a change of status.
    const std::int64_t n = std::min(file.entries(), MaxReadEntries);
    result.entries.reserve(static_cast<std::size_t>(n));
    for (std::int64_t k = 1; k <= n; ++k) {
        const EntryRead e = file.read(k);
        if (e.status != FileStatus::Ok) {
            // Entries read before the failure stay in the result.
            result.status = e.status;
            return result;
        }
        result.entries.push_back(e.entry);
    }
    // Set after the loop so the whole entries are kept: 7 bytes give 3 entries and OddIndexLength.
    if (file.oddlength()) result.status = FileStatus::OddIndexLength;
    return result;
}

SignatureRead readsignaturefile(const std::string& path) {
    SignatureRead result;
    IndexFile file;
    result.status = file.open(path);
    if (result.status != FileStatus::Ok) return result;
    // Zero is even, so without this test the code would ask for entry 0 and report NoSuchEntry.
    if (file.lengthbytes() == 0) {
        result.status = FileStatus::EmptySpecialIndex;
        return result;
    }
    if (file.oddlength()) {
        result.status = FileStatus::OddIndexLength;
        return result;
    }
    const EntryRead e = file.read(file.entries());
    result.status = e.status;
    if (e.status == FileStatus::Ok) {
        result.signature = e.entry;
        // The signature is not a record entry: a 2-byte file gives 0.
        result.recordentries = file.entries() - 1;
    }
    return result;
}

SpecialIndexCleanup deletespecialindexes(const Settings& settings, int datafile) {
    SpecialIndexCleanup result;
    std::vector<std::string> names = listfiles(settings.dataname(SpecialIndexPattern));
    // The cut comes before signatures are read, so names past the limit are neither deleted nor
    // reported.
    if (names.size() > MaxSpecialIndexes) names.resize(MaxSpecialIndexes);
    for (const std::string& name : names) {
        const std::string path = settings.dataname(name);
        if (!fileexists(path)) continue;  // a directory of that name
        const SignatureRead sig = readsignaturefile(path);
        if (sig.status != FileStatus::Ok) {
            result.skipped.push_back(name);
            continue;
        }
        // A signature of 515 gives 515 / 256 = 2, so it matches data file 2.
        if (signaturedatafile(sig.signature) != datafile) continue;
        if (deletefile(path))
            result.deleted.push_back(name);
        else
            result.skipped.push_back(name);
    }
    return result;
}

}  // namespace numerika
