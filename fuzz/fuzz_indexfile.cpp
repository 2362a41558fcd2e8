// links: nk_search
// The standard index readers: the input is split into an index file, a data
// file and a key. The key's first byte picks the index (1..9; other numbers
// now and then); the index is opened with openindexfile over its data file,
// read whole, read at every position, and searched with the key by the key
// search that nummain and numprint use.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "IndexChecks.h"
#include "search/KeyCompare.h"
#include "search/KeySearch.h"
#include "platform/ScriptedConsole.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"

using namespace numerika;
using fuzz::require;

namespace {

// The search's own contract, checked after findkey.
void checksearch(IndexCursor& cursor, const SearchReport& report, RecordField keytype, std::string_view text, int value) {
    require(cursor.found == 0 || cursor.found == 1, "found is 0 or 1");
    require(cursor.position >= 0 && cursor.position <= cursor.count, "position within the index");
    require(report.probes <= 20, "the bisection halves the range at every probe");
    if (!usable(report.status)) {
        require(cursor.recordnumber == 0 && cursor.record == WordRecord{},
                "a failed search leaves no stale record");
        return;
    }
    require(cursor.recordnumber >= 1 && cursor.recordnumber <= cursor.datarecords(), "a found record exists");
    if (cursor.found == 1) {
        require(comparekey(cursor.record, keytype, text, value) == 0, "a found record matches the key");
        // backtofirstequal stopped at the first of the equal run (or at an
        // entry it could not read).
        if (cursor.position > 1 && usable(positionedread(cursor, cursor.position - 1)))
            require(comparekey(cursor.record, keytype, text, value) != 0, "the entry before the match differs");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::splitinput(fuzz::Bytes(data, size), 3);
    const fuzz::Bytes index = parts[0], datafile = parts[1], key = parts[2];
    const int pick = key.empty() ? 0 : key[0];
    // Mostly a real index number, sometimes a bad one (0, 10..).
    const int n = pick < 0xF0 ? 1 + pick % 9 : pick - 0xF0;
    const StandardIndex* standard = standardindex(n);
    const int file = standard ? standard->datafile : 1 + (pick & 1);
    const Settings settings{"A:", "B:", fuzz::scratchdir(), fuzz::scratchdir()};
    const std::string indexname = standard ? std::string(standard->filename) : "hword.idx";
    const std::string indexpath = fuzz::writescratch(indexname, index);
    fuzz::writescratch(std::string(datafilename(file)), datafile);

    const IndexRead whole = readindexfile(indexpath);
    require(whole.status == (index.size() % 2 ? FileStatus::OddIndexLength : FileStatus::Ok), "whole read status");
    require(whole.entries.size() == index.size() / 2, "every whole entry read");

    ScriptedConsole console;
    IndexCursor cursor;
    require(opendatafile(console, settings, cursor, file, DiskPrompt::Skip) == FileStatus::Ok,
            "the data file opens");
    const FileStatus opened = openindexfile(console, settings, cursor, n);
    require(cursor.indexnumber == n, "indexnumber is set even when bad");
    if (!standard) {
        require(opened == FileStatus::BadFileNumber && !cursor.indexopen(), "a bad number opens nothing");
        return 0;
    }
    if (index.size() % 2 != 0) {
        require(opened == FileStatus::OddIndexLength && !cursor.indexopen(), "an odd index is not opened");
        return 0;
    }
    require(opened == FileStatus::Ok, "a sound index opens");
    require(cursor.recordentries() ==
                std::min<std::int64_t>(static_cast<std::int64_t>(index.size() / 2), MaxWordRecords),
            "entries from the length");
    fuzz::checkpositionedreads(cursor);

    // The key search under both entry count rules.
    const bool anytype = key.size() > 1 && (key[1] & 0x80) != 0;
    // Any field, including one no standard index keys on (location).
    const int typebyte = key.size() > 1 ? key[1] : pick;
    const RecordField keytype = anytype || !standard ? *fieldofcode(1 + typebyte % 7) : standard->key;
    const int value = key.size() > 3 ? static_cast<std::int16_t>(key[2] | (key[3] << 8)) : 0;
    const std::string_view text =
        key.size() > 4 ? std::string_view(reinterpret_cast<const char*>(key.data()) + 4, key.size() - 4)
                       : std::string_view();
    for (const EntryCountRule rule : {EntryCountRule::IndexEntries, EntryCountRule::DataRecords}) {
        setentrycount(cursor, rule);
        require(cursor.count >= 0 && cursor.count <= cursor.recordentries(), "count never past the index");
        const SearchReport report = findkey(cursor, keytype, text, value);
        checksearch(cursor, report, keytype, text, value);
        if (cursor.found == 1) {
            const FileStatus s = forwardtolastmatch(cursor, keytype, text, value);
            require(cursor.position >= 1 && cursor.position <= cursor.count, "the run ends inside the index");
            if (!usable(s)) require(cursor.recordnumber == 0, "a failed read leaves no stale record");
        }
    }
    return 0;
}
