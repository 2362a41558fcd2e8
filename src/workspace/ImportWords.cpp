// importwords: checks, a begun marker, comment lines, the grown data files
// written beside the old ones, then the committed switch-over: renames and
// the rebuild of their indexes.
#include "workspace/ImportWords.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

#include "analysis/Analyse.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/PendingPack.h"
#include "records/Settings.h"
#include "toolkit/wrapline.h"

namespace numerika {

namespace {

constexpr int CommentWidth = static_cast<int>(CommentRecordSize);

ImportResult failure(std::string error) {
    ImportResult r;
    r.error = std::move(error);
    return r;
}

// The stored form of a row: the record as the Analyse screen would make it.
WordRecord recordofrow(const ImportRow& row) {
    WordRecord r;
    r.language = row.language;
    r.setword(row.word);
    r.setmeaning(row.meaning);
    r.setlocation(row.location);
    analyseword(r);
    return r;
}

// Word, language and meaning as one text (the fields are fixed-width).
std::string storedkey(const WordRecord& r) {
    std::string key(r.word.begin(), r.word.end());
    key += static_cast<char>(r.language & 0xFF);
    key += static_cast<char>((r.language >> 8) & 0xFF);
    key.append(r.meaning.begin(), r.meaning.end());
    return key;
}

// One data file while the import runs: its bytes as they will be written.
struct Grown {
    std::string path;
    std::vector<std::uint8_t> bytes;  // whole records only
    std::int64_t records = 0;
    int added = 0;
    std::unordered_set<std::string> words;      // storedkey() of each record, when asked for
    std::unordered_set<std::string> locations;  // locations, when asked for
};

// Reads a data file (missing: empty). A trailing partial record is treated
// as appendrecord treats it: one of more than half a record counts and is
// completed with zero bytes, a shorter one is overwritten.
bool loaddata(const std::string& path, const ImportOptions& options, Grown& g) {
    g.path = path;
    if (fileexists(path)) {
        auto bytes = readfilebytes(path, static_cast<std::size_t>(MaxWordRecords + 1) * WordRecordSize);
        if (!bytes) return false;
        g.bytes = std::move(*bytes);
    }
    g.records = datarecordcount(static_cast<std::int64_t>(g.bytes.size()));
    g.bytes.resize(static_cast<std::size_t>(g.records) * WordRecordSize, 0);
    if (!options.skipexisting && !options.skipsamelocation) return true;
    for (std::int64_t r = 0; r < g.records; ++r) {
        const auto rec = WordRecord::decode(
            std::span<const std::uint8_t, WordRecordSize>(g.bytes.data() + r * WordRecordSize, WordRecordSize));
        if (options.skipexisting) g.words.insert(storedkey(rec));
        if (options.skipsamelocation) g.locations.emplace(rec.locationtext());
    }
    return true;
}

}  // namespace

std::string lockrefusal(const LockState& state) {
    const std::string lock(WriterLockFileName);
    if (!state.error.empty()) return "This data base cannot be written: its lock " + lock + ": " + state.error + ".";
    if (state.readonly) return "This data base is open read-only in this window.";
    std::string text = "This data base is open in another Numerika window";
    if (state.otherpid > 0) text += " (process " + std::to_string(state.otherpid) + ")";
    return text + ", which holds its lock " + lock + ".";
}

std::vector<std::string> wrapcommenttext(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string piece(text.substr(start, end - start));
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        // A piece that fits is one line; a longer one is cut as the
        // paragraph editor cuts, line after line.
        do {
            std::string rest;
            WRAPLINE(piece, rest, CommentWidth);
            lines.emplace_back(trimright(piece));
            piece = std::move(rest);
        } while (!piece.empty());
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> checkimportrow(const ImportRow& row) {
    std::vector<std::string> reasons;
    if (row.language < 1 || row.language > 3)
        reasons.push_back("language " + std::to_string(row.language) + " is none of 1 Hebrew, 2 Enochian, 3 Greek");
    if (row.word.size() > WordWidth)
        reasons.push_back("word of " + std::to_string(row.word.size()) + " characters, more than 30");
    if (row.meaning.size() > MeaningWidth)
        reasons.push_back("meaning of " + std::to_string(row.meaning.size()) + " characters, more than 30");
    if (row.location.size() > LocationWidth)
        reasons.push_back("location of " + std::to_string(row.location.size()) + " characters, more than 8");
    if (row.comments.size() > static_cast<std::size_t>(MaxCommentLines))
        reasons.push_back("comment of " + std::to_string(row.comments.size()) + " lines, more than 5");
    for (std::size_t i = 0; i < row.comments.size(); ++i)
        if (row.comments[i].size() > CommentRecordSize)
            reasons.push_back("comment line " + std::to_string(i + 1) + " of " +
                              std::to_string(row.comments[i].size()) + " characters, more than 76");
    return reasons;
}

ImportResult importwords(const std::string& datadir, const std::vector<ImportRow>& rows,
                         const ImportOptions& options) {
    ImportResult result;
    int refused = 0;
    for (const ImportRow& row : rows) {
        const std::vector<std::string> reasons = checkimportrow(row);
        if (!reasons.empty()) ++refused;
        for (const std::string& reason : reasons) result.refusals.push_back(row.source + ": " + reason);
    }
    if (refused > 0) {
        result.error = std::to_string(refused) + (refused == 1 ? " row" : " rows") + " refused; nothing was written.";
        return result;
    }

    const WriterLock lock = WriterLock::acquire(datadir);
    if (!lock.held()) return failure(lockrefusal(lock.state()) + " Nothing was written.");
    Settings settings;
    settings.datapath = datadir;
    // A pack or an import that was cut off is finished (or undone) first,
    // as every writer does.
    switch (finishpendingpack(settings)) {
        case PendingStatus::Damaged:
            return failure("The marker " + settings.dataname(PendingPackName) +
                           " of a cut-off pack or import is damaged; nothing was written.");
        case PendingStatus::Failed:
            return failure(pendingrefusal() + " It could not be finished now; nothing was written.");
        default:
            break;
    }

    std::array<Grown, 2> files;
    for (int d = 1; d <= 2; ++d)
        if (!loaddata(settings.dataname(datafilename(d)), options, files[static_cast<std::size_t>(d - 1)]))
            return failure("Cannot read " + settings.dataname(datafilename(d)) + "; nothing was written.");

    // Which rows go in, and where; the record limit is checked before any
    // byte is written.
    std::vector<std::pair<const ImportRow*, WordRecord>> taken;
    taken.reserve(rows.size());
    for (const ImportRow& row : rows) {
        WordRecord record = recordofrow(row);
        Grown& g = files[static_cast<std::size_t>(datafileoflanguage(record.language) - 1)];
        // Locations count as they were stored before the import; a word
        // also counts once an earlier row holds it.
        if (options.skipsamelocation && !record.locationtext().empty() &&
            g.locations.contains(std::string(record.locationtext()))) {
            ++result.skipped;
            continue;
        }
        if (options.skipexisting && !g.words.insert(storedkey(record)).second) {
            ++result.skipped;
            continue;
        }
        ++g.added;
        taken.emplace_back(&row, record);
    }
    for (int d = 1; d <= 2; ++d) {
        const Grown& g = files[static_cast<std::size_t>(d - 1)];
        if (g.records + g.added > MaxWordRecords)
            return failure(std::string(datafilename(d)) + " would hold " + std::to_string(g.records + g.added) +
                           " records, more than 32767; nothing was written.");
    }
    if (taken.empty()) {
        result.ok = true;
        return result;
    }

    // The change is recorded as begun before anything is written: until it
    // is committed, any writer that comes next (this one on a failure)
    // removes the new files and cuts comment.dat back to its old length.
    const std::string commentpath = settings.dataname(CommentFileName);
    std::size_t lines = 0;
    for (const auto& t : taken) lines += t.first->comments.size();
    PendingPack plan;
    for (int d = 1; d <= 2; ++d) {
        if (files[static_cast<std::size_t>(d - 1)].added == 0) continue;
        plan.renames.push_back({std::string(datapackname(d)), std::string(datafilename(d))});
        plan.rebuilds.push_back(d);
    }
    if (lines > 0) plan.commentlength = filelength(commentpath).value_or(0);
    if (!beginpendingpack(settings, plan))
        return failure("Cannot write " + settings.dataname(PendingPackName) + "; nothing was written.");
    const auto undo = [&](std::string why) {
        if (finishpendingpack(settings) != PendingStatus::Undone)
            why += " What was written is undone by the next import, \"numerika check --repair\" or start of Numerika.";
        return failure(std::move(why));
    };

    // The comment lines go to the end of comment.dat, synced. The file is
    // closed before any undo, so that no line it still holds reaches the
    // file after comment.dat is cut back.
    const auto appendlines = [&]() -> std::string {
        CommentFile comments;
        if (comments.open(commentpath, OpenMode::ReadWriteCreate) != FileStatus::Ok)
            return "Cannot open " + commentpath + "; nothing was written.";
        std::int64_t next = comments.nextstart();
        if (next + static_cast<std::int64_t>(lines) > std::numeric_limits<std::int32_t>::max())
            return "comment.dat cannot number so many lines; nothing was written.";
        for (auto& [row, record] : taken) {
            if (row->comments.empty()) continue;
            record.commentstart = static_cast<std::int32_t>(next);
            record.commentcount = static_cast<std::int16_t>(row->comments.size());
            for (const std::string& line : row->comments)
                if (comments.write(next++, CommentRecord::fromtext(line)) != FileStatus::Ok)
                    return "Cannot write " + commentpath + "; nothing was written.";
        }
        if (!comments.sync()) return "Cannot write " + commentpath + " to the disk; nothing was written.";
        return {};
    };
    if (lines > 0)
        if (std::string why = appendlines(); !why.empty()) return undo(std::move(why));

    // Each data file that grows is written whole beside the old one.
    for (const auto& [row, record] : taken) {
        Grown& g = files[static_cast<std::size_t>(datafileoflanguage(record.language) - 1)];
        const auto bytes = record.encode();
        g.bytes.insert(g.bytes.end(), bytes.begin(), bytes.end());
    }
    for (int d = 1; d <= 2; ++d) {
        const Grown& g = files[static_cast<std::size_t>(d - 1)];
        if (g.added == 0) continue;
        const std::string temp = settings.dataname(datapackname(d));
        if (!writefiledurably(temp, g.bytes)) return undo("Cannot write " + temp + "; nothing was written.");
    }

    // The commit: once the marker is complete the words are stored, and
    // the renames and the rebuild of the indexes are carried out now or,
    // when cut off, by the next writer.
    switch (commitpendingpack(settings, plan)) {
        case PendingStatus::NotRecorded:
            return undo("Cannot write " + settings.dataname(PendingPackName) + "; nothing was written.");
        case PendingStatus::Finished:
            result.ok = true;
            break;
        default:
            result.pending = true;
            result.error = "The words are stored, but the switch to the new files could not be finished; "
                           "the next import, \"numerika check --repair\" or start of Numerika finishes it.";
            break;
    }
    for (int d = 1; d <= 2; ++d) result.added[d - 1] = files[static_cast<std::size_t>(d - 1)].added;
    return result;
}

}  // namespace numerika
