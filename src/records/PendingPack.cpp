// The pending-pack marker: written before a pack's renames, removed after.
//
// Marker text (one item a line, CR LF):
//   NUMERIKA PENDING PACK 1
//   comments <length>         comment.dat's length before an import
//   rename <from> <to>        one line per temporary
//   special <datafile>        one line per special-index deletion
//   rebuild <datafile>        one line per group of indexes to rebuild
//   end                       or "begun": the change is to be undone
#include "records/PendingPack.h"

#include <algorithm>

#include "platform/ArrayMemory.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"
#include "records/IndexRebuild.h"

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

bool removemarker(const Settings& settings) {
    const std::string marker = settings.dataname(PendingPackName);
    if (!deletefile(marker) && fileexists(marker)) return false;
    syncdirectoryof(marker);
    return true;
}

PendingStatus carryout(const Settings& settings, const PendingPack& pack) {
    for (const auto& r : pack.renames)
        if (!dorename(settings, r)) return PendingStatus::Failed;
    for (int d : pack.specialindexes) deletespecialindexes(settings, d);
    for (int d : pack.rebuilds) {
        // An index in place whose directory sync failed is done: a second
        // rebuild could not make it more durable.
        const RebuildStatus s =
            rebuildgroup(settings, static_cast<IndexGroup>(d), [] { return ArrayMemoryBound; }).status;
        if (s != RebuildStatus::Ok && s != RebuildStatus::NotDurable) return PendingStatus::Failed;
    }
    return removemarker(settings) ? PendingStatus::Finished : PendingStatus::Failed;
}

// A begun change: its new files go and comment.dat is cut back, so the
// files are as they were before it started.
PendingStatus undo(const Settings& settings, const PendingPack& pack) {
    bool removed = false;
    for (const auto& r : pack.renames) {
        const std::string from = settings.dataname(r.from);
        if (!fileexists(from)) continue;
        if (!deletefile(from)) return PendingStatus::Failed;
        removed = true;
    }
    if (removed) syncdirectoryof(settings.dataname(PendingPackName));
    if (pack.commentlength) {
        const std::string comments = settings.dataname(CommentFileName);
        if (fileexists(comments) && !truncatefile(comments, *pack.commentlength)) return PendingStatus::Failed;
    }
    return removemarker(settings) ? PendingStatus::Undone : PendingStatus::Failed;
}

}  // namespace

std::vector<std::string> pendingpacklines(const PendingPack& pack, bool complete) {
    std::vector<std::string> lines{std::string(Heading)};
    if (pack.commentlength) lines.push_back("comments " + std::to_string(*pack.commentlength));
    for (const auto& r : pack.renames) lines.push_back("rename " + r.from + " " + r.to);
    for (int d : pack.specialindexes) lines.push_back("special " + std::to_string(d));
    for (int d : pack.rebuilds) lines.push_back("rebuild " + std::to_string(d));
    lines.emplace_back(complete ? "end" : "begun");
    return lines;
}

namespace {

bool parselength(std::string_view digits, std::int64_t& length) {
    if (digits.empty() || digits.size() > 15) return false;
    length = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + (c - '0');
    }
    return true;
}

// The marker's lines, and whether it is complete ("end") or only begun.
bool parsemarker(const std::vector<std::string>& lines, PendingPack& pack, bool& complete) {
    pack = PendingPack{};
    if (lines.size() < 2 || lines.front() != Heading) return false;
    complete = lines.back() == "end";
    if (!complete && lines.back() != "begun") return false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("rename ")) {
            const std::string rest = line.substr(7);
            const auto blank = rest.find(' ');
            if (blank == std::string::npos) return false;
            PendingPack::Rename r{rest.substr(0, blank), rest.substr(blank + 1)};
            if (!knownrename(r)) return false;
            pack.renames.push_back(std::move(r));
        } else if (line == "special 1" || line == "special 2") {
            pack.specialindexes.push_back(line.back() - '0');
        } else if (line == "rebuild 1" || line == "rebuild 2") {
            pack.rebuilds.push_back(line.back() - '0');
        } else if (std::int64_t length = 0;
                   line.starts_with("comments ") && !pack.commentlength && parselength(line.substr(9), length)) {
            pack.commentlength = length;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool parsependingpack(const std::vector<std::string>& lines, PendingPack& pack) {
    bool complete = false;
    return parsemarker(lines, pack, complete) && complete;
}

PendingStatus commitpendingpack(const Settings& settings, const PendingPack& pack) {
    if (!writelinesatomically(settings.dataname(PendingPackName), pendingpacklines(pack)))
        return PendingStatus::NotRecorded;  // nothing renamed: the old files stand
    return carryout(settings, pack);
}

bool beginpendingpack(const Settings& settings, const PendingPack& pack) {
    return writelinesatomically(settings.dataname(PendingPackName), pendingpacklines(pack, false));
}

std::string pendingrefusal() {
    return "A pack or an import of this data base was cut off before it finished. "
           "Run \"numerika check --repair\" or start Numerika to finish it.";
}

PendingStatus finishpendingpack(const Settings& settings) {
    const std::string marker = settings.dataname(PendingPackName);
    if (!fileexists(marker)) return PendingStatus::None;
    const auto lines = readlines(marker, 4096);
    PendingPack pack;
    bool complete = false;
    if (!lines || !parsemarker(*lines, pack, complete)) return PendingStatus::Damaged;
    return complete ? carryout(settings, pack) : undo(settings, pack);
}

}  // namespace numerika
