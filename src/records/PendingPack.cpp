// The pending-pack marker: written before a pack's renames, removed after.
//
// Marker text (one item a line, CR LF):
//   NUMERIKA PENDING PACK 1
//   rename <from> <to>        one line per temporary
//   special <datafile>        one line per special-index deletion
//   end
#include "records/PendingPack.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"

namespace numerika {

namespace {

// Makes a pack's several renames and deletions act as one step that survives an interruption.
// commitpendingpack first writes the whole plan to a marker file and then carries it out;
// finishpendingpack looks for a marker left behind, parses it and runs the same steps again. This
// works because a rename already done counts as success and the marker is removed last.
constexpr std::string_view Heading = "NUMERIKA PENDING PACK 1";

// Both names must belong to the same pair, so a marker can never direct a rename at another file;
// the first pack file onto the second data file is refused.
bool knownrename(const PendingPack::Rename& r) {
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {datapackname(1), datafilename(1)}, {datapackname(2), datafilename(2)}, {CommentPackName, CommentFileName}};
    return std::any_of(std::begin(pairs), std::end(pairs),
                       [&](const auto& p) { return r.from == p.first && r.to == p.second; });
}

// One step; true when it is done (now or already before).
bool dorename(const Settings& settings, const PendingPack::Rename& r) {
    const std::string from = settings.dataname(r.from);
    const std::string to = settings.dataname(r.to);
    // With both files gone there is nothing to recover, so the step fails and the marker stays.
    if (!fileexists(from)) return fileexists(to);  // renamed before the interruption
    return renamefile(from, to) && syncdirectoryof(to);
}

// A failed rename returns before the special indexes and the marker are touched, so a later
// finishpendingpack can try again.
PendingStatus carryout(const Settings& settings, const PendingPack& pack) {
    for (const auto& r : pack.renames)
        if (!dorename(settings, r)) return PendingStatus::Failed;
    for (int d : pack.specialindexes) deletespecialindexes(settings, d);
    const std::string marker = settings.dataname(PendingPackName);
    // A delete that reports failure still passes when the marker is no longer there.
    if (!deletefile(marker) && fileexists(marker)) return PendingStatus::Failed;
    syncdirectoryof(marker);
    return PendingStatus::Finished;
}

}  // namespace

std::vector<std::string> pendingpacklines(const PendingPack& pack) {
    std::vector<std::string> lines{std::string(Heading)};
    for (const auto& r : pack.renames) lines.push_back("rename " + r.from + " " + r.to);
    for (int d : pack.specialindexes) lines.push_back("special " + std::to_string(d));
    lines.emplace_back("end");
    return lines;
}

bool parsependingpack(const std::vector<std::string>& lines, PendingPack& pack) {
    pack = PendingPack{};
    // The closing "end" shows that the text is whole; a marker cut short is rejected.
    if (lines.size() < 2 || lines.front() != Heading || lines.back() != "end") return false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("rename ")) {
            const std::string rest = line.substr(7);
            // Splits at the first blank: "rename a b" leaves "a b", giving from "a" and to "b".
            const auto blank = rest.find(' ');
            if (blank == std::string::npos) return false;
            PendingPack::Rename r{rest.substr(0, blank), rest.substr(blank + 1)};
            if (!knownrename(r)) return false;
            pack.renames.push_back(std::move(r));
        } else if (line == "special 1" || line == "special 2") {
            pack.specialindexes.push_back(line.back() - '0');
        } else {
            return false;
        }
    }
    return true;
}

// Once the marker is written the pack is decided: a failure after that leaves it for
// finishpendingpack to complete.
PendingStatus commitpendingpack(const Settings& settings, const PendingPack& pack) {
    if (!writelinesatomically(settings.dataname(PendingPackName), pendingpacklines(pack)))
        return PendingStatus::Failed;  // nothing renamed: the old files stand
    return carryout(settings, pack);
}

PendingStatus finishpendingpack(const Settings& settings) {
    const std::string marker = settings.dataname(PendingPackName);
    if (!fileexists(marker)) return PendingStatus::None;
    const auto lines = readlines(marker, 4096);
    PendingPack pack;
    // A marker that cannot be read or parsed is left in place and none of its steps is run, even
    // if its first lines were valid.
    if (!lines || !parsependingpack(*lines, pack)) return PendingStatus::Damaged;
    return carryout(settings, pack);
}

}  // namespace numerika
