// importlexicon and refreshlexicon: readlexicons of the dictionaries,
// then one importwords or one refreshwords.
#include "workspace/ImportLexicon.h"

#include <functional>

#include "lexicon/Lexicon.h"

namespace numerika {

// The location is used twice: as the row's source, so that a refusal names the entry, as in "H430:
// word of 31 characters, more than 30", and as the location that is stored and matched.
std::vector<ImportRow> importrows(const std::vector<LexiconWord>& words) {
    std::vector<ImportRow> rows;
    rows.reserve(words.size());
    for (const LexiconWord& w : words)
        rows.push_back({w.location, w.language, w.word, w.meaning, w.location, w.comments});
    return rows;
}

namespace {

// What is done with the rows read: added, or used to refresh.
using StoreRows = std::function<void(const std::vector<ImportRow>&, LexiconImport&)>;

// Sorts each dictionary into missing, damaged or read and gathers the words of those read in one
// list, so that store runs at most once and the whole import is one change. The returns before
// store leave ok false; only store sets it.
LexiconImport readandstore(std::span<const Dictionary> which, const std::string& swordpath, MissingModule missing,
                           const StoreRows& store) {
    LexiconImport out;
    std::vector<ImportRow> rows;
    // The dictionaries and the Bible's counts for them read all at once.
    LexiconReads reads = readlexicons(which, swordpath);
    out.counted = reads.occurrences.found && reads.occurrences.error.empty();
    out.counterror = reads.occurrences.error;
    for (std::size_t i = 0; i < which.size(); ++i) {
        const Dictionary& d = which[i];
        LexiconRead& r = reads.dictionaries[i];
        if (!r.found) {
            out.missing.emplace_back(d.module);
            continue;
        }
        if (!r.damaged.empty()) {
            out.damaged.push_back(std::move(r.damaged));
            continue;
        }
        // Unlike damage, a read error gives up the whole run: store has not been called yet, so
        // nothing is written, not even the words already gathered.
        if (!r.error.empty()) {
            out.error = r.error;
            return out;
        }
        std::vector<ImportRow> more = importrows(r.words);
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        // The report keeps a pointer into which, so the caller's dictionaries must outlive the
        // result.
        out.read.push_back({&d, r.entries, static_cast<int>(r.words.size()), std::move(r.leftout)});
    }
    // With Skip, a missing dictionary matters only when none was read. Example: of two, one is
    // missing and the other damaged; read is empty, so the error names the missing one while
    // damaged still holds the other's message.
    if (!out.missing.empty() && (missing == MissingModule::Refuse || out.read.empty())) {
        out.error = "not installed under " + swordpath + ":";
        for (const std::string& m : out.missing) out.error += " " + m;
        return out;
    }
    if (out.read.empty() && !out.damaged.empty()) {
        out.error = out.damaged.size() == 1 ? "nothing left to store" : "both dictionaries are damaged";
        return out;
    }
    store(rows, out);
    return out;
}

}  // namespace

LexiconImport importlexicon(const std::string& datadir, std::span<const Dictionary> which,
                            const std::string& swordpath, MissingModule missing) {
    return readandstore(which, swordpath, missing, [&](const std::vector<ImportRow>& rows, LexiconImport& out) {
        ImportOptions options;
        options.skipsamelocation = true;
        out.stored = importwords(datadir, rows, options);
        out.ok = out.stored.ok;
        if (!out.ok) out.error = out.stored.error;
    });
}

// A refresh has no Skip: one missing dictionary stops it.
LexiconImport refreshlexicon(const std::string& datadir, std::span<const Dictionary> which,
                             const std::string& swordpath, const ReplacedFormat& format) {
    return readandstore(which, swordpath, MissingModule::Refuse,
                        [&](const std::vector<ImportRow>& rows, LexiconImport& out) {
                            out.refreshed = refreshwords(datadir, rows, format);
                            out.ok = out.refreshed.ok;
                            if (!out.ok) out.error = out.refreshed.error;
                        });
}

}  // namespace numerika
