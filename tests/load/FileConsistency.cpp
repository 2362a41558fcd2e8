// The file checks of the load test, written apart from the code they check:
// plain reads of the bytes and a sort of our own for the indexes.
#include "FileConsistency.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "analysis/Analyse.h"
#include "common/WordFiles.h"
#include "records/PendingPack.h"
#include "platform/FileSystem.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"
#include "records/WordRecord.h"

namespace numerika::load {

namespace {

// A file that cannot be opened gives nullopt, while an empty one gives an empty vector, so callers
// can tell missing from empty.
std::optional<std::vector<std::uint8_t>> readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The word as printable text, other codes as <n>.
std::string shown(std::string_view text) {
    // Trailing padding is trimmed first. A byte 1 followed by "AB" comes out as "<1>AB", so a
    // control code is visible in the report. The unsigned cast keeps codes above 127 from being
    // printed as negative numbers.
    std::string out;
    for (const char ch : trimright(text)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127) out.push_back(ch);
        else out += "<" + std::to_string(c) + ">";
    }
    return out;
}

// Turns the zero-based index into the record number used in the index files: index 0 is record 1.
// The text ends in a colon and a space, ready for the problem to follow.
std::string where(int datafile, std::size_t index) {
    return std::string(datafilename(datafile)) + " record " + std::to_string(index + 1) + ": ";
}

template <std::size_t N>
bool hasnul(const TextField<N>& f) {
    return std::find(f.begin(), f.end(), '\0') != f.end();
}

// Looks only for ASCII a to z; digits, punctuation and codes above 127 pass.
template <std::size_t N>
bool hassmallletters(const TextField<N>& f) {
    return std::any_of(f.begin(), f.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool samevalues(const WordRecord& a, const WordRecord& b) {
    return a.value1 == b.value1 && a.value2 == b.value2 && a.value3 == b.value3 && a.value4 == b.value4;
}

// The values must be those of the word. A deletion mark shifts the word
// without a new analysis, and a language change of a marked record analyses
// the word with its mark, so the word with its marks removed and with one
// mark are accepted too. (A mark also drops the 30th character; the load
// test never marks a word that would lose a letter, so none may be missing.)
bool valuesmatch(const WordRecord& r) {
    // Works on a copy, so the record under test keeps its stored values for the comparison, and
    // the probe has the same language.
    WordRecord probe = r;
    analyseword(probe);
    if (samevalues(probe, r)) return true;
    // Counts the marks at the front, stopping at WordWidth so that a field made up of marks alone
    // does not run past its end.
    std::size_t marks = 0;
    while (marks < WordWidth && r.word[marks] == DeletedMark) ++marks;
    // This view looks into r, not into probe, so setting the probe's word below does not change
    // the candidates.
    const std::string_view rest(r.word.data() + marks, WordWidth - marks);
    // For a word stored as mark, mark, "AB" the two tries are "AB" and mark, "AB". A match with
    // either is enough.
    for (const std::string& candidate : {std::string(rest), std::string(1, DeletedMark) + std::string(rest)}) {
        probe.setword(candidate);
        analyseword(probe);
        if (samevalues(probe, r)) return true;
    }
    return false;
}

struct CommentUse {
    std::int64_t first, last;  // comment record numbers, inclusive
    std::string owner;
};

}  // namespace

FileReport checkfiles(const Settings& settings) {
    FileReport report;
    // Keeps the first 50 problems, so one badly damaged file does not flood the report. The
    // counters in the report go on regardless.
    auto problem = [&](std::string text) {
        if (report.problems.size() < 50) report.problems.push_back(std::move(text));
    };

    const auto commentbytes = readall(settings.dataname(CommentFileName));
    // A missing comment file is taken as an empty one. That is no problem by itself, but then any
    // word with comment lines is reported as pointing outside it.
    std::vector<std::uint8_t> comments = commentbytes.value_or(std::vector<std::uint8_t>{});
    if (comments.size() % CommentRecordSize != 0)
        problem("comment.dat is " + std::to_string(comments.size()) + " bytes, not whole 76-byte lines");
    report.commentlines = static_cast<std::int64_t>(comments.size() / CommentRecordSize);
    if (std::find(comments.begin(), comments.end(), 0) != comments.end())
        problem("comment.dat holds a NUL byte");

    std::vector<CommentUse> uses;
    for (const int datafile : {1, 2}) {
        const auto bytes = readall(settings.dataname(datafilename(datafile)));
        if (!bytes) {
            problem(std::string(datafilename(datafile)) + " is missing");
            // The record count of a missing file stays 0, so any special index entry for it is
            // reported further down.
            continue;
        }
        if (bytes->size() % WordRecordSize != 0)
            problem(std::string(datafilename(datafile)) + " is " + std::to_string(bytes->size()) +
                    " bytes, not whole 84-byte records");
        const std::vector<WordRecord> records = test::wordsof(*bytes);
        report.records[datafile - 1] = static_cast<std::int64_t>(records.size());
        // Record numbers are stored in the indexes as signed 16-bit values, whose largest is
        // 32767; a later record could not be named there.
        if (records.size() > static_cast<std::size_t>(MaxWordRecords))
            problem(std::string(datafilename(datafile)) + " holds " + std::to_string(records.size()) +
                    " records, more than 32767");
        for (std::size_t i = 0; i < records.size(); ++i) {
            const WordRecord& r = records[i];
            if (r.isdeleted()) ++report.deleted;
            if (r.language < 1 || r.language > 3) {
                problem(where(datafile, i) + "language " + std::to_string(r.language));
                // The checks below choose the data file and analyse the word by its language, so
                // they are skipped for an invalid one. Its comment lines are not noted either.
                continue;
            }
            // Counted for the report and not treated as a problem.
            if (datafileoflanguage(r.language) != datafile) ++report.otherlanguage;  // a language edit in place
            if (hasnul(r.word) || hasnul(r.meaning) || hasnul(r.location)) problem(where(datafile, i) + "NUL in a text field");
            if (hassmallletters(r.meaning) || hassmallletters(r.location))
                problem(where(datafile, i) + "meaning or location not in capitals");
            if (!valuesmatch(r))
                problem(where(datafile, i) + "values " + std::to_string(r.value1) + "," + std::to_string(r.value2) + "," +
                        std::to_string(r.value3) + "," + std::to_string(r.value4) + " are not those of its word \"" +
                        shown(std::string_view(r.word.data(), WordWidth)) + "\" (language " +
                        std::to_string(r.language) + ")");
            if (r.commentcount < 0 || r.commentcount > MaxCommentLines) {
                problem(where(datafile, i) + "commentcount " + std::to_string(r.commentcount));
            } else if (r.commentcount == 0) {
                // A word without comment lines must also have its start at 0; a leftover pointer
                // is reported.
                if (r.commentstart != 0) problem(where(datafile, i) + "no comment lines but commentstart " + std::to_string(r.commentstart));
            } else if (r.commentstart < 1 || r.commentstart + r.commentcount - 1 > report.commentlines) {
                problem(where(datafile, i) + "comment lines " + std::to_string(r.commentstart) + "+" +
                        std::to_string(r.commentcount) + " outside comment.dat (" +
                        std::to_string(report.commentlines) + " lines)");
            } else {
                // Only ranges that passed the checks above are kept, so the overlap test works on
                // valid line numbers.
                uses.push_back({r.commentstart, r.commentstart + r.commentcount - 1, where(datafile, i)});
                report.commentsinuse += r.commentcount;
            }
        }
    }
    std::sort(uses.begin(), uses.end(), [](const CommentUse& a, const CommentUse& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < uses.size(); ++k)
        if (uses[k].first <= uses[k - 1].last)
            problem(uses[k - 1].owner + "and " + uses[k].owner + "share comment line " + std::to_string(uses[k].first));

    std::vector<std::string> specials = listfiles(settings.dataname(SpecialIndexPattern));
    // Taken before "temp.idx" is added to the list, so adding it does not raise the count.
    report.specialindexes = static_cast<std::int64_t>(specials.size());
    specials.push_back(std::string(TempIndexName));
    for (const std::string& name : specials) {
        const auto bytes = readall(settings.dataname(basenameof(name)));
        if (!bytes) continue;  // "temp.idx" only exists between a build and its save
        // The last two bytes are the signature, so a file needs at least those. Exactly 2 bytes is
        // an index without entries and is accepted.
        if (bytes->size() < 2 || bytes->size() % 2 != 0) {
            problem(name + " is " + std::to_string(bytes->size()) + " bytes long");
            continue;
        }
        std::vector<std::int16_t> entries(bytes->size() / 2);
        // Eight bytes become three record numbers and a signature. Copying avoids reading 16-bit
        // values through a byte pointer.
        std::memcpy(entries.data(), bytes->data(), bytes->size());  // little-endian host
        const std::int16_t signature = entries.back();
        const int datafile = signaturedatafile(signature);
        // Besides rejecting unknown signatures, this keeps datafile at 1 or 2, which the lookup in
        // report.records below relies on.
        if (datafile < 1 || datafile > 2 || !signaturefield(signature)) {
            problem(name + " has the signature " + std::to_string(signature));
            continue;
        }
        if (basenameof(name) == TempIndexName) continue;  // scratch: a pack does not remove it
        // k + 1 stops short of the last element, which is the signature and not a record number.
        for (std::size_t k = 0; k + 1 < entries.size(); ++k)
            if (entries[k] < 1 || entries[k] > report.records[datafile - 1]) {
                problem(name + " entry " + std::to_string(k + 1) + " is record " + std::to_string(entries[k]) +
                        " of a data file with " + std::to_string(report.records[datafile - 1]));
                // One bad entry per index is reported, so an index that no longer fits its file
                // does not use up the problem list.
                break;
            }
    }

    for (const std::string_view leftover : {std::string_view(PendingPackName), std::string_view("numerika.new"),
                                            std::string_view("numcalls.new"), std::string_view("comment.new")})
        if (fileexists(settings.dataname(leftover))) problem(std::string(leftover) + " left behind");
    return report;
}

std::vector<std::string> compareindexes(const Settings& settings, IndexGroup group) {
    std::vector<std::string> problems;
    // The group's enumerator value is used directly as the data file number, so the two numberings
    // must stay in step.
    const int datafile = static_cast<int>(group);
    const auto bytes = readall(settings.dataname(datafilename(datafile)));
    if (!bytes) return {std::string(datafilename(datafile)) + " is missing"};
    const std::vector<WordRecord> records = test::wordsof(*bytes);
    for (const StandardIndex& index : StandardIndexes) {
        if (index.datafile != datafile) continue;
        // The expected order is worked out from the records just read, independently of the index
        // file it is compared with.
        const std::vector<std::int16_t> want = test::standardentries(records, index);
        const IndexRead have = readindexfile(settings.dataname(index.filename));
        if (have.status != FileStatus::Ok) {
            problems.push_back(std::string(index.filename) + " cannot be read");
        } else if (have.entries != want) {
            // Finds the first place where the two differ. If one list is only a shorter copy of
            // the other, k stops at its end: 5 entries where 6 are expected gives entry 6 in the
            // message.
            std::size_t k = 0;
            while (k < want.size() && k < have.entries.size() && want[k] == have.entries[k]) ++k;
            problems.push_back(std::string(index.filename) + " differs from the reference sort at entry " +
                               std::to_string(k + 1) + " (" + std::to_string(have.entries.size()) + " entries, " +
                               std::to_string(want.size()) + " expected)");
        }
    }
    // An empty list means that each index of the group matched.
    return problems;
}

}  // namespace numerika::load
