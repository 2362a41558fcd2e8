// links: nk_main
// The pending-pack marker "numpack.pnd", read at nummain's start to finish a
// pack that was cut off between its renames: the marker holds the fuzz
// bytes, beside live files, pack temporaries and special indexes of both
// data files. Whatever it says, no stored file may be lost: a live file
// keeps its own bytes or takes those of its finished temporary, a marker
// that does not read is left alone with every file untouched, and special
// indexes go only for a data file the marker names.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "Workspace.h"
#include "records/PendingPack.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/IndexFiles.h"

using namespace numerika;
using fuzz::require;

namespace {

using Files = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;

constexpr std::array<const char*, 8> Names = {"numerika.dat", "numerika.new", "numcalls.dat", "numcalls.new",
                                              "comment.dat",  "comment.new",  "hebrew.spl",   "enoch.spl"};

Files snapshot() {
    Files files;
    for (const char* name : Names) files[name] = readfilebytes(fuzz::scratchdir() + name);
    return files;
}

void setup() {
    for (const char* name : Names) fuzz::removescratch(name);
    fuzz::writetext("numerika.dat", "live hebrew");
    fuzz::writetext("numerika.new", "packed hebrew");
    fuzz::writetext("numcalls.dat", "live enochian");  // no temporary: its rename was done before
    fuzz::writetext("comment.dat", "live comments");
    fuzz::writetext("comment.new", "packed comments");
    const std::int16_t hebrew[] = {1, 2, makesignature(1, RecordField::Word)};
    const std::int16_t enoch[] = {1, makesignature(2, RecordField::Meaning)};
    fuzz::writescratch("hebrew.spl", encodeindex(hebrew));
    fuzz::writescratch("enoch.spl", encodeindex(enoch));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Settings settings{"A:", "B:", fuzz::scratchdir(), fuzz::scratchdir()};
    setup();
    const std::string marker = fuzz::writescratch(std::string(PendingPackName), fuzz::Bytes(data, size));
    const Files before = snapshot();

    const PendingStatus status = finishpendingpack(settings);
    const Files after = snapshot();
    require(status != PendingStatus::None, "a marker that is there is never overlooked");
    if (status == PendingStatus::Damaged) {
        require(after == before, "a damaged marker changes nothing");
        require(fileexists(marker), "a damaged marker is left for the user");
        return 0;
    }
    require(status == PendingStatus::Finished, "the steps can all be done here");
    require(!fileexists(marker), "a finished marker is removed");

    for (const auto& [live, temp] : {std::pair<std::string, std::string>{"numerika.dat", "numerika.new"},
                                     {"numcalls.dat", "numcalls.new"},
                                     {"comment.dat", "comment.new"}}) {
        const auto& now = after.at(live);
        require(now.has_value(), "a live file is never lost");
        require(now == before.at(live) || now == before.at(temp),
                "a live file keeps its bytes or its temporary's");
        if (now != before.at(live)) require(!after.at(temp).has_value(), "a temporary that was used is gone");
    }
    // The marker (read again from a copy, since it is gone) says which
    // special indexes go: exactly those of the data files it names.
    PendingPack pack;
    const std::string copy = fuzz::writescratch("copy.pnd", fuzz::Bytes(data, size));
    const auto parsed = readlines(copy, 4096);
    fuzz::removescratch("copy.pnd");
    require(parsed && parsependingpack(*parsed, pack), "a finished marker parses");
    for (const int d : {1, 2}) {
        const bool named =
            std::find(pack.specialindexes.begin(), pack.specialindexes.end(), d) != pack.specialindexes.end();
        const char* spl = d == 1 ? "hebrew.spl" : "enoch.spl";
        require(after.at(spl).has_value() != named, "special indexes go only when named");
    }
    PendingPack back;
    require(parsependingpack(pendingpacklines(pack), back) && back == pack,
            "a marker written from a pack reads back");
    return 0;
}
