// The checks, each over the files as they are, reading every file once and
// sorting in memory.
#include "cli/DataBaseCheck.h"

#include <algorithm>

#include "analysis/Analyse.h"
#include "cli/TextCodec.h"
#include "platform/ArrayMemory.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/WriterLock.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"
#include "records/IndexRebuild.h"
#include "records/PendingPack.h"
#include "workspace/ImportWords.h"

namespace numerika::cli {

namespace {

// Both the comparison in checkindexes and the rebuild in repairdatabase hand this to the sort, so
// the two work under the same bound.
constexpr std::size_t CheckMemory = ArrayMemoryBound;  // the sort memory numsort is given

// Words are stored in code page 437 and messages are UTF-8, hence the conversion.
std::string recordname(int datafile, std::int64_t r, const WordRecord& record) {
    return std::string(datafilename(datafile)) + " record " + std::to_string(r) + " (" +
           utf8ofcp437(record.wordtext()) + ")";
}

std::string values(const WordRecord& r) {
    return std::to_string(r.value1) + " " + std::to_string(r.value2) + " " + std::to_string(r.value3) + " " +
           std::to_string(r.value4);
}

// The lines start..start+count-1 that one record claims. checkrecords adds a range only when its
// count is 1..MaxCommentLines and it lies inside comment.dat, and checkranges relies on both.
struct CommentRange {
    std::int64_t start, count;
    int datafile;
    std::int64_t record;
};

// Records of one data file: partial records, languages and values, and the
// comment ranges they point to. records is -1 when the file could not be
// read to its end, so that nothing judged against it is condemned.
void checkrecords(const Settings& settings, int d, std::int64_t commentlines, CheckReport& report,
                  std::vector<CommentRange>& ranges, std::int64_t& records) {
    const std::string name(datafilename(d));
    const std::string path = settings.dataname(name);
    // Set before the first possible return and replaced after the loop, so an early exit leaves -1
    // and the special indexes of this file are not judged.
    records = -1;
    if (pathkind(path) == PathKind::Missing) {
        report.problems.push_back(name + ": the data file is missing.");
        return;
    }
    if (const std::string why = whyunreadable(path); !why.empty()) {
        report.problems.push_back(name + ": cannot be read (" + why + ").");
        return;
    }
    OpenDataFile data;
    if (const FileStatus s = data.open(path, OpenMode::ReadOnly); s != FileStatus::Ok) {
        report.problems.push_back(name + ": " + std::string(statusmessage(s)));
        return;
    }
    // Both the offset where the whole records end and the message are kept: the repair cuts the
    // file at that offset. A tail longer than half a record is reported as counted, so the loop
    // below may meet it as the last record.
    if (const auto rest = data.lengthbytes() % static_cast<std::int64_t>(WordRecordSize); rest != 0) {
        report.partialtails.emplace_back(name, data.lengthbytes() - rest);
        report.problems.push_back(name + ": ends in a partial record of " + std::to_string(rest) + " bytes (" +
                                  (rest * 2 > static_cast<std::int64_t>(WordRecordSize) ? "counted as a record"
                                                                                        : "not counted") +
                                  ").");
    }
    const std::int64_t count = data.count();
    for (std::int64_t r = 1; r <= count; ++r) {
        WordRecord record;
        const FileStatus s = data.read(r, record);
        // A failed read ends the pass over this file. Problems and ranges gathered up to here stay
        // in the report.
        if (!usable(s)) {
            report.problems.push_back(name + " record " + std::to_string(r) + ": " + std::string(statusmessage(s)));
            return;
        }
        // The tests go from coarse to fine: the data file of a language is asked for only when the
        // code is 1..3, and values are judged only for a word in its right file.
        if (record.language < 1 || record.language > 3) {
            report.problems.push_back(recordname(d, r, record) + ": language code " +
                                      std::to_string(record.language) + " is outside 1..3.");
        } else if (datafileoflanguage(record.language) != d) {
            report.problems.push_back(recordname(d, r, record) + ": a " + languagename(record.language) +
                                      " word in the wrong data file.");
        } else if (!record.isdeleted()) {
            // A word marked for deletion may have lost its last character
            // to the mark, so its values are not judged.
            WordRecord fresh = record;
            // The count is made on a copy and the records are compared whole, while the message
            // shows just the four values. The number noted below is what the repair uses to find
            // the record again.
            analyseword(fresh);
            if (fresh != record) {
                report.problems.push_back(recordname(d, r, record) + ": values " + values(record) +
                                          " differ from " + values(fresh) + " of the word.");
                report.wrongvalues[d - 1].push_back(static_cast<int>(r));
            }
        }
        // Reached by deleted words and words with a bad language too, so the comment lines they
        // point to count as owned and are not reported as orphans.
        if (record.commentcount == 0) continue;
        if (record.commentcount < 0 || record.commentcount > MaxCommentLines) {
            report.problems.push_back(recordname(d, r, record) + ": comment count " +
                                      std::to_string(record.commentcount) + " is outside 0..5.");
            continue;
        }
        // The last line, counted from 1: start 10 with count 3 gives 12. The sum is made in 64
        // bits, so it cannot wrap before it is compared with the length.
        const std::int64_t last = std::int64_t{record.commentstart} + record.commentcount - 1;
        if (record.commentstart < 1 || last > commentlines) {
            report.problems.push_back(recordname(d, r, record) + ": comment lines " +
                                      std::to_string(record.commentstart) + ".." + std::to_string(last) +
                                      " lie outside comment.dat (" + std::to_string(commentlines) + " lines).");
            continue;
        }
        ranges.push_back({record.commentstart, record.commentcount, d, r});
    }
    records = count;
}

// Two words whose comment lines overlap, and the lines no word owns.
void checkranges(std::vector<CommentRange>& ranges, std::int64_t commentlines, CheckReport& report) {
    // Sorted by first line, so one pass finds the overlaps. Equal starts fall back on data file
    // and record number, which keeps the order of the messages the same from run to run.
    std::sort(ranges.begin(), ranges.end(), [](const CommentRange& a, const CommentRange& b) {
        return a.start != b.start ? a.start < b.start : a.datafile * 65536 + a.record < b.datafile * 65536 + b.record;
    });
    std::int64_t covered = 0, end = 0;  // lines owned so far; last line of the furthest range
    const CommentRange* furthest = nullptr;
    for (const CommentRange& r : ranges) {
        const std::int64_t last = r.start + r.count - 1;
        // The comparison is with the range that reaches furthest, not the one just before: after
        // 1..5 and 2..2, a range from 4 still overlaps the first. One message is given for each
        // range that starts too early.
        if (furthest && r.start <= end)
            report.problems.push_back("comment.dat: " + std::string(datafilename(furthest->datafile)) + " record " +
                                      std::to_string(furthest->record) + " and " +
                                      std::string(datafilename(r.datafile)) + " record " + std::to_string(r.record) +
                                      " share comment lines from " + std::to_string(r.start) + ".");
        if (last > end) {
            // Only lines past both the old end and the gap before this range are added, so shared
            // lines are counted once and gaps not at all.
            covered += last - std::max(end, r.start - 1);
            end = last;
            furthest = &r;
        }
    }
    report.orphanlines = commentlines - covered;
}

// Each standard index of a group against what a rebuild would write now.
void checkindexes(const Settings& settings, IndexGroup group, CheckReport& report) {
    // The group's number is also the data file's number, 1 or 2; checkdatabase casts the other
    // way.
    const int d = static_cast<int>(group);
    std::vector<std::string> differ;
    // sortgroup computes the entries and passes them to the callback one index at a time. The
    // callback compares them with the file on disk and writes nothing, which lets a check run
    // without changing an index.
    const GroupResult r = sortgroup(settings, group, [] { return CheckMemory; },
                                    [&](const IndexPass& pass, std::span<const std::int16_t> entries) {
                                        const std::string path = settings.dataname(pass.index->filename);
                                        const auto bytes = readfilebytes(path);
                                        const std::string name(pass.index->filename);
                                        if (!bytes && pathkind(path) == PathKind::Missing)
                                            differ.push_back(name + ": the index is missing.");
                                        else if (!bytes)
                                            differ.push_back(name + ": the index is unreadable (" +
                                                             whyunreadable(path) + ").");
                                        else if (*bytes != encodeindex(entries))
                                            differ.push_back(name + ": differs from a fresh rebuild (" +
                                                             std::to_string(bytes->size() / 2) + " entries, " +
                                                             std::to_string(entries.size()) + " expected).");
                                    });
    // When the sort fails, the differences collected so far are dropped and the group is not
    // marked stale, so the repair does not try to rebuild it.
    if (r.status != RebuildStatus::Ok) {
        report.problems.push_back(std::string(datafilename(d)) + ": the indexes cannot be rebuilt: " + r.message);
        return;
    }
    // One differing index marks the whole group, because the rebuild works by group.
    if (!differ.empty()) report.staleindexes[d - 1] = true;
    for (std::string& line : differ) report.problems.push_back(std::move(line));
}

// Looks at each special index in turn: readable, a signature that names a data file and field,
// then entries within that file. A name goes into damagedspecial at most once per pass, since the
// repair renames every name listed there and a second rename would not find the file.
void checkspecialindexes(const Settings& settings, const std::int64_t records[2], CheckReport& report) {
    for (const std::string& name : listfiles(settings.dataname(SpecialIndexPattern))) {
        const std::string path = settings.dataname(name);
        if (!fileexists(path)) continue;  // a directory of that name
        if (const std::string why = whyunreadable(path); !why.empty()) {
            report.problems.push_back(name + ": cannot be read (" + why + ").");
            report.damagedspecial.push_back(name);
            continue;
        }
        const SignatureRead sig = readsignaturefile(path);
        if (sig.status != FileStatus::Ok) {
            report.damagedspecial.push_back(name);
            report.problems.push_back(name + ": " +
                                      (sig.status == FileStatus::EmptySpecialIndex ? std::string("the file is empty (no signature entry).")
                                                                                    : std::string(statusmessage(sig.status))));
            continue;
        }
        // The signature tells which data file the entries point into, so it has to be valid before
        // any entry can be judged.
        const int d = signaturedatafile(sig.signature);
        if ((d != 1 && d != 2) || !signaturefield(sig.signature)) {
            report.damagedspecial.push_back(name);
            report.problems.push_back(name + ": the signature " + std::to_string(sig.signature) +
                                      " names no data file and field.");
            continue;
        }
        // With -1 as the bound every entry would seem to lie outside, and the repair would rename
        // a sound index.
        if (records[d - 1] < 0) continue;  // its data file is reported unreadable
        const IndexRead read = readindexfile(path);
        std::int64_t outside = 0, first = 0;
        // The last entry is left out because it is the signature and no record number. The size is
        // made signed and 1 is added on the left, so an empty list gives no turns instead of
        // wrapping.
        for (std::int64_t k = 0; k + 1 < static_cast<std::int64_t>(read.entries.size()); ++k) {
            const std::int16_t e = read.entries[static_cast<std::size_t>(k)];
            if (e < 1 || e > records[d - 1]) {
                // The position is kept for the first bad entry only, counted from 1 for the
                // message.
                if (outside++ == 0) first = k + 1;
            }
        }
        if (outside > 0) report.damagedspecial.push_back(name);
        if (outside > 0)
            report.problems.push_back(name + ": " + std::to_string(outside) +
                                      (outside == 1 ? " entry lies" : " entries lie") + " outside " +
                                      std::string(datafilename(d)) + " (" + std::to_string(records[d - 1]) +
                                      " records), the first at entry " + std::to_string(first) + ".");
    }
}

// The temporaries a pack, an import, a rebuild or a whole-file write makes
// beside the files it replaces.
std::vector<std::string> temporarynames() {
    std::vector<std::string> names{std::string(HebrewGreekPackName), std::string(EnochianPackName),
                                   std::string(CommentPackName), std::string(PendingPackName) + ".tmp"};
    for (const std::string_view live : {HebrewGreekFileName, EnochianFileName, CommentFileName})
        names.push_back(std::string(live) + ".tmp");
    // With three tails for each standard index, a new index is covered here as soon as it is in
    // StandardIndexes.
    for (const auto& index : StandardIndexes)
        for (const char* tail : {".tmp", ".new", ".new.tmp"}) names.push_back(std::string(index.filename) + tail);
    return names;
}

// A name beside path that is not taken yet: path + tail, then with 2, 3...
std::string freename(const std::string& path, const std::string& tail) {
    // Gives "x.partial", then "x.partial2", "x.partial3". The kept remains of an earlier repair
    // are thus not written over by the next one.
    std::string name = path + tail;
    for (int n = 2; pathkind(name) != PathKind::Missing; ++n) name = path + tail + std::to_string(n);
    return name;
}

}  // namespace

// Reads only, and collects in the report both the lines to print and the lists repairdatabase
// works from. The order counts: the comment length is needed to judge the records, their ranges to
// find orphans, and the record counts to judge the special indexes.
CheckReport checkdatabase(const Settings& settings) {
    CheckReport report;
    if (fileexists(settings.dataname(PendingPackName))) {
        report.pendingpack = true;
        report.problems.push_back(std::string(PendingPackName) +
                                  ": a pack or an import was cut off before it finished (the repair finishes it).");
    } else {
        // Looked for only when no pack is pending, since the names include the packs' own files,
        // which finishing it may still need. The repair deletes what is listed here.
        for (const std::string& name : temporarynames())
            if (pathkind(settings.dataname(name)) == PathKind::Ordinary) {
                report.leftovers.push_back(name);
                report.problems.push_back(name + ": a temporary file left by a cut-off pack, import or rebuild "
                                                 "(the repair removes it).");
            }
    }
    std::int64_t commentlines = 0;
    const std::string commentpath = settings.dataname(CommentFileName);
    if (pathkind(commentpath) != PathKind::Missing)
        if (const std::string why = whyunreadable(commentpath); !why.empty())
            report.problems.push_back("comment.dat: cannot be read (" + why + ").");
    // A missing comment.dat is no problem in itself: commentlines stays 0, and any record that
    // points to comments is then reported as lying outside.
    if (const auto length = filelength(commentpath)) {
        // The division drops a partial line at the end, so a record that points to it is reported
        // too.
        commentlines = *length / static_cast<std::int64_t>(CommentRecordSize);
        if (const auto rest = *length % static_cast<std::int64_t>(CommentRecordSize); rest != 0) {
            report.partialtails.emplace_back(std::string(CommentFileName), *length - rest);
            report.problems.push_back("comment.dat: ends in a partial line of " + std::to_string(rest) + " bytes.");
        }
    }
    std::vector<CommentRange> ranges;
    std::int64_t records[2] = {0, 0};
    for (int d = 1; d <= 2; ++d) checkrecords(settings, d, commentlines, report, ranges, records[d - 1]);
    checkranges(ranges, commentlines, report);
    // Lines are owned by no word only when every word has been read.
    if (records[0] < 0 || records[1] < 0) report.orphanlines = 0;
    // A missing data file has been reported by checkrecords already; sorting its indexes would add
    // a second message for the same cause.
    for (int d = 1; d <= 2; ++d)
        if (fileexists(settings.dataname(datafilename(d)))) checkindexes(settings, static_cast<IndexGroup>(d), report);
    checkspecialindexes(settings, records, report);
    return report;
}

// Works in a fixed order: the pending pack, leftovers, partial tails, damaged special indexes,
// values, and the standard indexes last, since they depend on the records and values before them.
// The first failure returns at once, with the finished steps still in done.
RepairReport repairdatabase(const Settings& settings) {
    RepairReport repair;
    // Held until the function returns, so the checks between the steps and the writes that rest on
    // them happen under one lock.
    const WriterLock lock = WriterLock::acquire(settings.datapath);
    if (!lock.held()) {
        repair.error = lockrefusal(lock.state()) + " Nothing was repaired.";
        return repair;
    }
    // This comes before the check because checkdatabase lists no leftovers while the pending file
    // exists. Nothing else is touched when it cannot be finished.
    if (fileexists(settings.dataname(PendingPackName))) {
        const PendingStatus status = finishpendingpack(settings);
        if (status != PendingStatus::Finished && status != PendingStatus::Undone) {
            repair.error = "The cut-off pack or import could not be finished; nothing else was repaired.";
            return repair;
        }
        repair.done.push_back(status == PendingStatus::Finished
                                  ? "The cut-off pack or import is finished."
                                  : "The cut-off import is undone: its new files removed, comment.dat cut back.");
    }
    CheckReport report = checkdatabase(settings);
    for (const std::string& name : report.leftovers) {
        if (!deletefile(settings.dataname(name))) {
            repair.error = "Cannot remove " + settings.dataname(name) + ".";
            return repair;
        }
        repair.done.push_back(name + ": removed.");
    }
    // A partial record or line goes into a side file, never away.
    for (const auto& [name, whole] : report.partialtails) {
        const std::string path = settings.dataname(name);
        const auto bytes = readfilebytes(path, 64u << 20);
        // A file that cannot be read, or that has no bytes past the whole records, is passed over
        // without a message.
        if (!bytes || static_cast<std::int64_t>(bytes->size()) <= whole) continue;
        const std::string side = freename(path, ".partial");
        // With whole at 200 and a file of 230 bytes, tail is the last 30. It views bytes, which
        // must stay alive until the side file is written.
        const std::span<const std::uint8_t> tail(bytes->data() + whole, bytes->size() - static_cast<std::size_t>(whole));
        // The side file and its directory entry are on the disk before the original is cut. An
        // interruption in between leaves the tail in both places, whereas the other order could
        // lose it.
        if (!writefiledurably(side, tail) || !syncdirectoryof(side) || !truncatefile(path, whole)) {
            repair.error = "Cannot move the end of " + path + " into " + side + ".";
            return repair;
        }
        repair.done.push_back(name + ": the partial " + (name == CommentFileName ? "line" : "record") + " of " +
                              std::to_string(tail.size()) + " bytes at its end is moved to " + basenameof(side) + ".");
    }
    for (const std::string& name : report.damagedspecial) {
        const std::string path = settings.dataname(name);
        const std::string damaged = freename(path, ".damaged");
        // Renamed and not deleted, so the user can still look at the file; the directory is synced
        // to make the new name last.
        if (!renamefile(path, damaged) || !syncdirectoryof(damaged)) {
            repair.error = "Cannot rename " + path + " to " + damaged + ".";
            return repair;
        }
        repair.done.push_back(name + ": renamed " + basenameof(damaged) + ".");
    }
    // The old report no longer fits the files: a partial tail that was counted as a record is gone
    // now, yet wrongvalues might still name it.
    if (!report.leftovers.empty() || !report.partialtails.empty() || !report.damagedspecial.empty())
        report = checkdatabase(settings);
    for (int d = 1; d <= 2; ++d) {
        if (report.wrongvalues[d - 1].empty()) continue;
        OpenDataFile data;
        const std::string path = settings.dataname(datafilename(d));
        if (data.open(path, OpenMode::ReadWrite) != FileStatus::Ok) {
            repair.error = "Cannot open " + path + " to write the values.";
            return repair;
        }
        // Each record is read again and only recounted, so the fields analyseword does not set go
        // back as they were.
        for (const int r : report.wrongvalues[d - 1]) {
            WordRecord record;
            if (!usable(data.read(r, record))) continue;
            analyseword(record);
            if (data.write(r, record) != FileStatus::Ok) {
                repair.error = "Cannot write " + path + " record " + std::to_string(r) + ".";
                return repair;
            }
        }
        // Synced before the indexes are rebuilt from these values, so that an index on the disk
        // does not get ahead of its data.
        if (!data.sync()) {
            repair.error = "Cannot write " + path + " to the disk.";
            return repair;
        }
        const std::size_t n = report.wrongvalues[d - 1].size();
        repair.done.push_back(std::string(datafilename(d)) + ": the values of " + std::to_string(n) +
                              (n == 1 ? " record" : " records") + " recomputed.");
    }
    // Recomputed values change the order of the value indexes.
    report = checkdatabase(settings);
    for (int d = 1; d <= 2; ++d) {
        // Set by the check just made, so a group whose indexes already match is not rewritten.
        if (!report.staleindexes[d - 1]) continue;
        const GroupResult r = rebuildgroup(settings, static_cast<IndexGroup>(d), [] { return CheckMemory; });
        if (r.status != RebuildStatus::Ok) {
            repair.error = r.message;
            return repair;
        }
        repair.done.push_back(std::string(datafilename(d)) + ": its indexes are rebuilt.");
    }
    return repair;
}

}  // namespace numerika::cli
