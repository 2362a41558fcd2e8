// importwords: the rows checked, those to add chosen, then stored in one
// all-or-nothing change.
#include "workspace/ImportWords.h"

#include <array>
#include <unordered_set>

#include "analysis/Analyse.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "text/wrapline.h"
#include "workspace/StoreChange.h"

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
    // No separators are needed: word and meaning have fixed widths and the language takes two
    // bytes between them, low byte first (language 3 gives 3, then 0), so the parts of different
    // records cannot run together into one key.
    std::string key(r.word.begin(), r.word.end());
    key += static_cast<char>(r.language & 0xFF);
    key += static_cast<char>((r.language >> 8) & 0xFF);
    key.append(r.meaning.begin(), r.meaning.end());
    return key;
}

// The stored records of a data file, as the skipping options ask.
struct Known {
    std::unordered_set<std::string> words;      // storedkey() of each record
    std::unordered_set<std::string> locations;  // locations
    int added = 0;
};

}  // namespace

// A system error is told before the read-only state, and another window is blamed only when
// neither applies. The process number is left out unless it is above 0.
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
    // Without this, the loop below would give one blank line for an empty text.
    if (text.empty()) return lines;
    std::size_t start = 0;
    // The test is <= so that what follows a final line break is still a line. Example: "a\n\nb"
    // has 4 characters; start goes 0, 2, 3 and gives "a", "" and "b", then 5 ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string piece(text.substr(start, end - start));
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        // A piece that fits is one line; a longer one is cut as the
        // paragraph editor cuts, line after line.
        do {
            // WRAPLINE leaves in piece what fits and puts the remainder in rest. The loop tests at
            // its end so that an empty piece still gives its blank line.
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
    // Checked before the lock is taken, so a refused batch leaves the data base untouched. refused
    // counts rows, refusals holds reasons: one row with too long a word and too long a meaning
    // adds 1 to the first and 2 to the second.
    for (const ImportRow& row : rows) {
        const std::vector<std::string> reasons = checkimportrow(row);
        if (!reasons.empty()) ++refused;
        for (const std::string& reason : reasons) result.refusals.push_back(row.source + ": " + reason);
    }
    if (refused > 0) {
        result.error = std::to_string(refused) + (refused == 1 ? " row" : " rows") + " refused; nothing was written.";
        return result;
    }

    // Lives to the end of the function: the images loaded below, and the record counts taken from
    // them, must still be true when storechange writes.
    const WriterLock lock = WriterLock::acquire(datadir);
    if (!lock.held()) return failure(lockrefusal(lock.state()) + " Nothing was written.");
    Settings settings;
    settings.datapath = datadir;
    // Comes before the images are loaded, since finishing or undoing a cut-off change can alter
    // the data files.
    if (std::string why = finishcutoff(settings); !why.empty()) return failure(std::move(why));

    std::array<DataImage, 2> files;
    std::array<Known, 2> known;
    for (int d = 1; d <= 2; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        if (!loaddataimage(settings.dataname(datafilename(d)), files[i]))
            return failure("Cannot read " + settings.dataname(datafilename(d)) + "; nothing was written.");
        if (!options.skipexisting && !options.skipsamelocation) continue;
        for (std::int64_t r = 0; r < files[i].records; ++r) {
            const WordRecord rec = recordat(files[i], r);
            if (options.skipexisting) known[i].words.insert(storedkey(rec));
            if (options.skipsamelocation) known[i].locations.emplace(rec.locationtext());
        }
    }

    // Which rows go in, and where; the record limit is checked before any
    // byte is written.
    std::vector<ChangedRecord> taken;
    taken.reserve(rows.size());
    for (const ImportRow& row : rows) {
        WordRecord record = recordofrow(row);
        // Data files count from 1, the array from 0. In the test below, a row without a location
        // is not compared by location; otherwise one stored record without one would keep out all
        // such rows.
        Known& g = known[static_cast<std::size_t>(datafileoflanguage(record.language) - 1)];
        // Locations count as they were stored before the import; a word
        // also counts once an earlier row holds it.
        if (options.skipsamelocation && !record.locationtext().empty() &&
            g.locations.contains(std::string(record.locationtext()))) {
            ++result.skipped;
            continue;
        }
        // insert both tests and records the key. It comes after the location test, so a row left
        // out for its location does not enter its word and block a later row.
        if (options.skipexisting && !g.words.insert(storedkey(record)).second) {
            ++result.skipped;
            continue;
        }
        ++g.added;
        // The comment lines are pointed to, not copied, so rows must stay unchanged until
        // storechange is done.
        taken.push_back({record, &row.comments});
    }
    for (int d = 1; d <= 2; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        // Example: 32760 records and 7 added make 32767, which is accepted; with 8 added nothing
        // is written.
        if (files[i].records + known[i].added > MaxWordRecords)
            return failure(std::string(datafilename(d)) + " would hold " +
                           std::to_string(files[i].records + known[i].added) +
                           " records, more than 32767; nothing was written.");
    }
    // When all rows were skipped, or none were given, the import succeeds without a write; skipped
    // still tells how many were left out.
    if (taken.empty()) {
        result.ok = true;
        return result;
    }

    // There are three outcomes: ok; pending, where the words are stored and only the switch-over
    // remains, so the counts are still filled in; and neither, where the fresh failure result
    // drops the counts.
    const ChangeResult stored = storechange(settings, files, taken);
    if (!stored.ok && !stored.pending) return failure(stored.error);
    result.ok = stored.ok;
    result.pending = stored.pending;
    if (stored.pending)
        result.error = pendingnote("The words");
    for (int d = 1; d <= 2; ++d) result.added[d - 1] = known[static_cast<std::size_t>(d - 1)].added;
    return result;
}

}  // namespace numerika
