// Snapshots of the stored data and their comparison (see snapshot.h).
#include "hardening/snapshot.h"

#include <algorithm>
#include <iterator>

#include "platform/FileSystem.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"
#include "records/PendingPack.h"

namespace numerika::hardening {

namespace {

// Bytes from here on are kept out of StoredWord::fields and go into Snapshot::layout instead, so a
// word whose comment lines merely moved still compares equal.
constexpr std::size_t PointerOffset = 78;  // commentstart i32, commentcount i16 follow

// Whatever the case of the name, as the programs list them.
bool endswith(const std::string& name, std::string_view tail) {
    // The sizes are unsigned: without this return a name shorter than tail would wrap the
    // subtraction below and index far outside the string.
    if (name.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = name[name.size() - tail.size() + i];
        if (static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != tail[i]) return false;
    }
    return true;
}

// The two extensions match in either case, the pack marker only by its exact name.
bool indexname(const std::string& name) {
    return endswith(name, ".idx") || endswith(name, SpecialIndexExtension) || name == PendingPackName;
}

std::string describe(const StoredWord& w) {
    std::string s = std::to_string(w.datafile) + ":" + std::string(trimright(w.fields.substr(0, WordWidth)));
    for (const auto& l : w.lines) s += " | " + l;
    return s;
}

// Elements of a that b does not hold (as multisets).
template <class T>
std::vector<T> missing(std::vector<T> a, std::vector<T> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<T> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

using Line = std::pair<std::string, std::string>;  // the word's file and fields, a line

// The file number in front keeps equal fields in the two data files apart. The lines are left out,
// so a word that only lost its lines is not counted as a lost word.
std::vector<std::string> records(const Snapshot& s) {
    std::vector<std::string> out;
    for (const auto& w : s.words) out.push_back(std::to_string(w.datafile) + w.fields);
    return out;
}

// Each line is paired with its word, so a line that turns up under another word counts as lost,
// and so do all the lines of a word whose fields changed.
std::vector<Line> lines(const Snapshot& s) {
    std::vector<Line> out;
    for (const auto& w : s.words)
        for (const auto& l : w.lines) out.emplace_back(std::to_string(w.datafile) + w.fields, l);
    return out;
}

}  // namespace

// Compares the same three members as the defaulted ==, so the sorting in missing() and the
// equality tests agree on which words are the same.
bool StoredWord::operator<(const StoredWord& o) const {
    return std::tie(datafile, fields, lines) < std::tie(o.datafile, o.fields, o.lines);
}

Snapshot takesnapshot(const Settings& settings) {
    Snapshot snap;
    CommentFile comments;
    const bool havecomments = comments.open(settings.dataname(CommentFileName), OpenMode::ReadOnly) == FileStatus::Ok;
    for (int d = 1; d <= 2; ++d) {
        OpenDataFile file;
        // A data file that does not open adds no words, so against a state that had it, its words
        // show up as lost.
        if (file.open(settings.dataname(datafilename(d)), OpenMode::ReadOnly) != FileStatus::Ok) continue;
        // Record numbers start at 1, and count() itself is a valid one.
        for (std::int64_t r = 1; r <= file.count(); ++r) {
            WordRecord w;
            file.read(r, w);
            StoredWord s;
            s.datafile = d;
            const auto bytes = w.encode();
            s.fields.assign(bytes.begin(), bytes.begin() + PointerOffset);
            // With no comment file, a word that claims no lines is still in order, while one that
            // claims some gets the marker below.
            std::vector<CommentRecord> got;
            const FileStatus status = havecomments ? comments.readlines(w, got)
                                                   : (w.commentcount == 0 ? FileStatus::Ok : FileStatus::CommentsPastEnd);
            for (const auto& line : got) s.lines.emplace_back(trimright(line.trimmed()));
            // The marker follows whatever lines were read. It makes the word differ from its
            // intact form, and judge() looks for this exact text.
            if (status != FileStatus::Ok) s.lines.emplace_back("<missing>");
            snap.words.push_back(std::move(s));
            snap.layout.push_back(w.commentstart);
            snap.layout.push_back(w.commentcount);
        }
    }
    // The length goes last, after two entries per word; -1 tells an absent comment file from an
    // empty one.
    snap.layout.push_back(havecomments ? comments.lengthbytes() : -1);
    for (const auto& name : listfiles(settings.dataname("*"))) {
        if (!indexname(name)) continue;
        snap.files[name] = readbytes(settings.dataname(name));
    }
    return snap;
}

bool samedata(const Snapshot& a, const Snapshot& b) { return a.words == b.words && a.files == b.files; }

Judgement judge(const Snapshot& result, const Snapshot& before, const Snapshot& after, bool indexesapart) {
    Judgement j;
    // Vectors are compared in record order, so the same words in another order are not the same
    // state.
    const bool wordsok = result.words == before.words || result.words == after.words;
    bool filesok;
    if (indexesapart) {
        // The names of all three snapshots are pooled so that a file that vanished and one that
        // belongs to neither state are both looked at.
        std::vector<std::string> names;
        for (const auto* s : {&result, &before, &after})
            for (const auto& [name, bytes] : s->files) names.push_back(name);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        // An absent file gives nullopt, which differs from an empty file. An index that only the
        // finished operation creates may therefore be absent or complete, but nothing between.
        auto bytesof = [](const Snapshot& s, const std::string& name) -> std::optional<Bytes> {
            const auto it = s.files.find(name);
            if (it == s.files.end()) return std::nullopt;
            return it->second;
        };
        for (const auto& name : names) {
            const auto r = bytesof(result, name);
            if (r != bytesof(before, name) && r != bytesof(after, name)) {
                ++j.halfindexes;
                j.detail += " index " + name + " holds neither state;";
            }
        }
        filesok = j.halfindexes == 0;
        j.whole = wordsok && filesok;
    } else {
        // Here words of after beside index files of before are not whole, though each part alone
        // is of a valid state.
        j.whole = samedata(result, before) || samedata(result, after);
        if (!j.whole && wordsok) {
            // The words are of one state: the index files are not of the same one.
            const Snapshot& same = result.words == before.words ? before : after;
            for (const auto& [name, bytes] : same.files) {
                const auto it = result.files.find(name);
                if (it == result.files.end() || it->second != bytes) ++j.halfindexes, j.detail += " " + name + " differs;";
            }
            for (const auto& [name, bytes] : result.files)
                if (!same.files.count(name)) ++j.halfindexes, j.detail += " " + name + " is left over;";
        }
    }
    // With the words intact there is no loss to measure, and the three word and line figures stay
    // 0.
    if (wordsok) return j;

    // The loss against the nearer of the two states.
    const Snapshot* nearer = nullptr;
    // Fewer lost words decide, then fewer lost lines: 1 word and 4 lines against before, 1 word
    // and 2 lines against after, picks after. A full tie stays with before, which is tried first.
    for (const Snapshot* s : {&before, &after}) {
        const int w = static_cast<int>(missing(records(*s), records(result)).size());
        const int l = static_cast<int>(missing(lines(*s), lines(result)).size());
        if (!nearer || w < j.wordslost || (w == j.wordslost && l < j.lineslost)) {
            nearer = s;
            j.wordslost = w;
            j.lineslost = l;
        }
    }
    for (const auto& w : result.words) {
        const bool unreachable = std::find(w.lines.begin(), w.lines.end(), "<missing>") != w.lines.end();
        // Lines are ignored in this match, and equal words may occur more than once; ownlines is
        // satisfied if one of them, in either state, has these lines.
        const auto same = [&](const StoredWord& o) { return o.datafile == w.datafile && o.fields == w.fields; };
        bool known = false, ownlines = false;
        for (const Snapshot* s : {&before, &after})
            for (const auto& o : s->words)
                if (same(o)) known = true, ownlines = ownlines || o.lines == w.lines;
        // A word known to neither state is not counted here unless its lines are unreachable; it
        // appears as "found" in the detail.
        if (unreachable || (known && !ownlines)) {
            ++j.wrongpointers;
            j.detail += " wrong lines: " + describe(w) + ";";
        }
    }
    // These compare whole words, lines included, so a word with changed lines is listed both as
    // lost and as found.
    for (const auto& w : missing(nearer->words, result.words)) j.detail += " lost: " + describe(w) + ";";
    for (const auto& w : missing(result.words, nearer->words)) j.detail += " found: " + describe(w) + ";";
    return j;
}

}  // namespace numerika::hardening
