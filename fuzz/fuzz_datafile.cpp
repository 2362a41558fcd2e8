// links: nk_records
// The word data file reader: a file of the fuzz bytes opened as a data file
// (directly and through opendatafile), counted, every record read and
// decoded, and the records just past both ends asked for.
#include <algorithm>
#include <cstdint>

#include "FuzzFiles.h"
#include "platform/ScriptedConsole.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"

using namespace numerika;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes input(data, size);
    const std::string path = fuzz::writescratch(std::string(HebrewGreekFileName), input);

    OpenDataFile file;
    require(file.open(path, OpenMode::ReadOnly) == FileStatus::Ok, "a data file opens");
    const std::int64_t count = file.count();
    require(count == datarecordcount(static_cast<std::int64_t>(size)), "count follows the length");
    require(count * 84 <= static_cast<std::int64_t>(size) + 42, "no record counted that is mostly missing");

    for (std::int64_t r = 1; r <= count; ++r) {
        WordRecord record;
        const FileStatus s = file.read(r, record);
        const std::size_t start = static_cast<std::size_t>(r - 1) * WordRecordSize;
        if (start + WordRecordSize <= size) {
            require(s == FileStatus::Ok, "a whole record reads");
            // The record is the file's bytes, unchanged.
            const auto bytes = record.encode();
            require(std::equal(bytes.begin(), bytes.end(), data + start), "a record round-trips byte for byte");
        } else {
            require(s == FileStatus::PartialRecord && r == count, "only the last record may be partial");
            const auto bytes = record.encode();
            require(std::equal(data + start, data + size, bytes.begin()), "a partial record keeps its bytes");
            // The missing bytes are those of a blank record: blanks, and 0
            // for the integers, so the comment pointer of a cut record
            // cannot point anywhere unless its own bytes say so.
            const auto blank = WordRecord{}.encode();
            require(std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(size - start), bytes.end(),
                               blank.begin() + static_cast<std::ptrdiff_t>(size - start)),
                    "a partial record's missing bytes read as a blank record's");
        }
    }
    WordRecord outside;
    for (const std::int64_t r : {std::int64_t{0}, std::int64_t{-1}, count + 1})
        require(file.read(r, outside) == FileStatus::NoSuchRecord && outside == WordRecord{},
                "records outside the file are refused");
    file.close();

    // The same file as the program opens it, without the disk prompt.
    ScriptedConsole console;
    IndexCursor cursor;
    const Settings settings{"A:", "B:", fuzz::scratchdir(), fuzz::scratchdir()};
    require(opendatafile(console, settings, cursor, 1, DiskPrompt::Skip) == FileStatus::Ok, "opendatafile opens");
    require(cursor.datafile == 1 && cursor.count == std::min<std::int64_t>(count, MaxWordRecords),
            "opendatafile sets datafile and count");
    for (std::int64_t r = 1; r <= count; ++r) {
        WordRecord record;
        require(usable(readrecord(cursor, r, record)), "every counted record is usable");
    }
    return 0;
}
