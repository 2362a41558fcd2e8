// links: nk_records
// The special index readers: the input is split into a ".spl" file and a
// data file. The signature is read as the picker and the clean-up read it,
// the index is opened as the open index with the data file its signature
// names, read at every position, and deletespecialindexes is run for both
// data files.
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "IndexChecks.h"
#include "platform/FileSystem.h"
#include "platform/ScriptedConsole.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"

using namespace numerika;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::splitinput(fuzz::Bytes(data, size), 2);
    const fuzz::Bytes special = parts[0], datafile = parts[1];
    const Settings settings{"A:", "B:", fuzz::scratchdir(), fuzz::scratchdir()};
    const std::string path = fuzz::writescratch("fuzzed.spl", special);

    const SignatureRead sig = readsignaturefile(path);
    const bool sound = !special.empty() && special.size() % 2 == 0;
    if (special.empty()) require(sig.status == FileStatus::EmptySpecialIndex, "length 0 has no signature");
    if (special.size() % 2) require(sig.status == FileStatus::OddIndexLength, "an odd length is damaged");
    if (sound) {
        require(sig.status == FileStatus::Ok, "a sound special index reads");
        const std::size_t at = special.size() - 2;
        require(sig.signature == static_cast<std::int16_t>(special[at] | (special[at + 1] << 8)),
                "the signature is the last entry");
        require(sig.recordentries == static_cast<std::int64_t>(special.size() / 2) - 1, "entries before it");
    }

    ScriptedConsole console;
    IndexCursor cursor;
    const FileStatus opened = openspecialindex(cursor, path);
    require((opened == FileStatus::Ok) == sound, "opened exactly when sound");
    if (sound) {
        require(cursor.indexnumber == SpecialIndexNumber && cursor.count == cursor.recordentries(),
                "a special index sets indexnumber 10 and its count");
        const EntryRead s = readsignature(cursor);
        require(s.status == FileStatus::Ok && s.entry == sig.signature, "the open index gives the same signature");
        const int file = signaturedatafile(sig.signature);
        if (file == 1 || file == 2) {
            fuzz::writescratch(std::string(datafilename(file)), datafile);
            require(opendatafile(console, settings, cursor, file, DiskPrompt::Skip) == FileStatus::Ok,
                    "its data file opens");
            fuzz::checkpositionedreads(cursor);
        } else {
            // A signature that names no data file: no record can be read.
            require(positionedread(cursor, 1) != FileStatus::Ok, "no data file, no record");
        }
    }
    cursor.closeall();

    for (const int file : {1, 2}) {
        fuzz::writescratch("fuzzed.spl", special);
        const SpecialIndexCleanup cleanup = deletespecialindexes(settings, file);
        const bool mine = sound && signaturedatafile(sig.signature) == file;
        require(fileexists(path) != mine, "deleted exactly when it belongs to the packed file");
        require(cleanup.deleted.size() == (mine ? 1u : 0u), "deleted list");
        require(cleanup.skipped.size() == (sound ? 0u : 1u), "a damaged index is skipped, not deleted");
    }
    fuzz::removescratch("fuzzed.spl");
    return 0;
}
