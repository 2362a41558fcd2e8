// importlexicon: readlexicon for each dictionary, then one importwords.
#include "workspace/ImportLexicon.h"

#include "lexicon/Lexicon.h"

namespace numerika {

std::vector<ImportRow> importrows(const std::vector<LexiconWord>& words) {
    std::vector<ImportRow> rows;
    rows.reserve(words.size());
    for (const LexiconWord& w : words)
        rows.push_back({w.location, w.language, w.word, w.meaning, w.location, w.comments});
    return rows;
}

LexiconImport importlexicon(const std::string& datadir, std::span<const Dictionary> which,
                            const std::string& swordpath, MissingModule missing) {
    LexiconImport out;
    std::vector<ImportRow> rows;
    // The Bible is counted once for every dictionary read.
    const Occurrences occurrences = countoccurrences(swordpath);
    out.counted = occurrences.found && occurrences.error.empty();
    out.counterror = occurrences.error;
    for (const Dictionary& d : which) {
        LexiconRead r = readlexicon(d, swordpath, out.counted ? &occurrences : nullptr);
        if (!r.found) {
            out.missing.emplace_back(d.module);
            continue;
        }
        if (!r.error.empty()) {
            out.error = r.error;
            return out;
        }
        std::vector<ImportRow> more = importrows(r.words);
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        out.read.push_back({&d, r.entries, static_cast<int>(r.words.size()), std::move(r.leftout)});
    }
    if (!out.missing.empty() && (missing == MissingModule::Refuse || out.read.empty())) {
        out.error = "not installed under " + swordpath + ":";
        for (const std::string& m : out.missing) out.error += " " + m;
        return out;
    }
    ImportOptions options;
    options.skipsamelocation = true;
    out.stored = importwords(datadir, rows, options);
    out.ok = out.stored.ok;
    if (!out.ok) out.error = out.stored.error;
    return out;
}

}  // namespace numerika
