// The data-file and comment-file packs (see packs.h).
#include "main/packs.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/RecordFile.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"

namespace numerika {

namespace {

// A pack temporary: any leftover of an interrupted pack is removed first,
// so the file always starts empty and old records are never carried in.
bool createtemporary(RecordFile& file, const std::string& path, std::size_t recordsize) {
    // Both steps guard the same rule: the delete removes a leftover, and the length test refuses a
    // file that still isn't empty after opening.
    if (fileexists(path) && !deletefile(path)) return false;
    return file.open(path, recordsize, OpenMode::ReadWriteCreate) && file.lengthbytes() == 0;
}

// The common way out of a stopped pack. A list may name temporaries that were not created yet, as
// failall does, so the outcome of each delete is not looked at. ok and pending stay false, which
// tells the caller that the live files are unchanged.
PackResult failed(std::string why, std::initializer_list<std::string> temporaries) {
    for (const auto& t : temporaries) deletefile(t);
    PackResult r;
    r.error = std::move(why);
    return r;
}

// The result once the marker is written: done, or left for the next start.
void settle(PackResult& result, PendingStatus s) {
    // Callers deal with NotRecorded before coming here, so anything but Finished means the marker
    // stands. ok is then false although no data is lost; a caller has to look at pending to tell
    // this from a failure.
    result.ok = s == PendingStatus::Finished;
    result.pending = !result.ok;
    if (result.pending) result.error = "the new files are complete; the next start of the program finishes the switch.";
}

}  // namespace

PackResult packdatafile(const Settings& settings, int datafile, PackProgress& progress) {
    const std::string live = settings.dataname(datafilename(datafile));
    const std::string temp = settings.dataname(datapackname(datafile));
    // An empty name marks a number that is no data file. The test comes before any file is opened
    // or created under the paths built above.
    if (datafilename(datafile).empty()) return failed("No such data file.", {});

    OpenDataFile in;
    // Missing is let through and later counts as 0 records, so the pack goes on to put an empty
    // file in place. Other failures stop it before a temporary exists.
    const FileStatus opened = in.open(live, OpenMode::ReadOnly);
    if (opened != FileStatus::Ok && opened != FileStatus::Missing)
        return failed("Cannot open " + std::string(datafilename(datafile)) + ".", {});
    RecordFile out;
    if (!createtemporary(out, temp, WordRecordSize))
        return failed("Cannot create " + std::string(datapackname(datafile)) + ".", {temp});

    PackResult result;
    const std::int64_t n = in.isopen() ? in.count() : 0;
    // w is the next free record number in the new file and falls behind r with each record
    // dropped. With record 2 of 3 deleted, 1 goes to 1 and 3 goes to 2; w ends at 3 and kept is 2.
    std::int64_t w = 1;
    for (std::int64_t r = 1; r <= n; ++r) {
        progress.reading(r);
        WordRecord record;
        // One unusable record stops the whole pack. Skipping it would lose a word without a trace.
        if (!usable(in.read(r, record)))
            return failed("Cannot read record " + std::to_string(r) + " of " + std::string(datafilename(datafile)) + ".",
                          {temp});
        if (record.isdeleted()) continue;
        progress.writing(w);
        if (!out.write(w, record.encode()))
            return failed("Cannot write " + std::string(datapackname(datafile)) + " (disk full?).", {temp});
        ++w;
    }
    // The new file has to be on disk before the marker names it, because the switch may be
    // finished by a later start of the program.
    if (!out.sync()) return failed("Cannot write " + std::string(datapackname(datafile)) + " (disk full?).", {temp});
    // Both files are closed before the commit, which renames the one over the other.
    out.close();
    in.close();
    result.records = n;
    result.kept = w - 1;

    PendingPack pack;
    pack.renames.push_back({std::string(datapackname(datafile)), std::string(datafilename(datafile))});
    // Dropping a record renumbers those after it, so a special index, whose entries are record
    // numbers, would lead to other words.
    pack.specialindexes.push_back(datafile);
    const PendingStatus s = commitpendingpack(settings, pack);
    // Without a marker nothing will use the temporary, so it can go. With any other status it must
    // stay, since an unfinished switch still needs it.
    if (s == PendingStatus::NotRecorded)
        return failed("Cannot record the pack's switch-over; the data file is unchanged.", {temp});
    settle(result, s);
    return result;
}

PackResult packcommentfile(const Settings& settings, PackProgress& progress) {
    const std::string livecomments = settings.dataname(CommentFileName);
    const std::string tempcomments = settings.dataname(CommentPackName);
    const std::string temps[2] = {settings.dataname(datapackname(1)), settings.dataname(datapackname(2))};
    // Names the three temporaries at every exit, so a failure in the second data file also removes
    // the finished copy of the first.
    const auto failall = [&](std::string why) { return failed(std::move(why), {tempcomments, temps[0], temps[1]}); };

    // Without the comment file every pointer would be cut to nothing; the
    // pack refuses rather than empty them.
    if (!fileexists(livecomments)) return failall("comment.dat does not exist: there is nothing to pack.");
    CommentFile comments;
    if (comments.open(livecomments, OpenMode::ReadOnly) != FileStatus::Ok) return failall("Cannot open comment.dat.");
    RecordFile newcomments;
    if (!createtemporary(newcomments, tempcomments, CommentRecordSize)) return failall("Cannot create comment.new.");

    PackResult result;
    // p runs on through both data files, as they share the one comment file.
    std::int64_t p = 1;  // the next line of the new comment file
    for (int d = 1; d <= 2; ++d) {
        OpenDataFile in;
        // A missing data file is an error here, unlike in packdatafile: the lines its words point
        // to would be dropped from the new comment file.
        if (in.open(settings.dataname(datafilename(d)), OpenMode::ReadOnly) != FileStatus::Ok)
            return failall("Cannot open " + std::string(datafilename(d)) + ".");
        RecordFile out;
        if (!createtemporary(out, temps[d - 1], WordRecordSize))
            return failall("Cannot create " + std::string(datapackname(d)) + ".");
        progress.checking(d);
        const std::int64_t n = in.count();
        for (std::int64_t r = 1; r <= n; ++r) {
            progress.checkingrecord(r);
            WordRecord record;
            if (!usable(in.read(r, record)))
                return failall("Cannot read record " + std::to_string(r) + " of " + std::string(datafilename(d)) + ".");
            // Records without comments are copied unchanged. Deleted ones are not left out and
            // keep their comments, so they can still be recovered after this pack.
            if (record.commentstart != 0 || record.commentcount != 0) {
                // The lines the word's pointers reach; pointers that run past
                // the end of the comment file keep only the lines that exist.
                std::vector<CommentRecord> lines;
                // Only ReadFailed stops the pack. After other results lines holds what could be
                // reached, and the record is cut back to that.
                const FileStatus s = comments.readlines(record, lines);
                if (s == FileStatus::ReadFailed) return failall("Cannot read comment.dat.");
                // A word with a count of 5 of which 3 lines exist is counted as repaired and keeps
                // 3. A negative count is compared as 0, since the cast would turn it into a huge
                // number.
                if (lines.size() != static_cast<std::size_t>(record.commentcount < 0 ? 0 : record.commentcount))
                    ++result.repaired;
                for (std::size_t j = 0; j < lines.size(); ++j) {
                    if (!newcomments.write(p + static_cast<std::int64_t>(j), lines[j].encode()))
                        return failall("Cannot write comment.new (disk full?).");
                }
                // Must come before p moves on. With p at 7 and three lines, they are written at 7,
                // 8 and 9, the word gets start 7 and count 3, and p becomes 10. Words that shared
                // lines each get their own copy.
                record.commentstart = lines.empty() ? 0 : static_cast<std::int32_t>(p);
                record.commentcount = static_cast<std::int16_t>(lines.size());
                p += static_cast<std::int64_t>(lines.size());
                result.lines += static_cast<std::int64_t>(lines.size());
            }
            // Written under its old number, so index entries stay right and no special index is
            // listed for deletion below.
            if (!out.write(r, record.encode()))
                return failall("Cannot write " + std::string(datapackname(d)) + " (disk full?).");
        }
        if (!out.sync()) return failall("Cannot write " + std::string(datapackname(d)) + " (disk full?).");
        result.records += n;
    }
    if (!newcomments.sync()) return failall("Cannot write comment.new (disk full?).");
    newcomments.close();
    comments.close();

    // The three renames go into one marker because the new pointers fit only the new comment file;
    // a mix of old and new files would show words with the wrong comments.
    PendingPack pack;
    pack.renames.push_back({std::string(CommentPackName), std::string(CommentFileName)});
    pack.renames.push_back({std::string(datapackname(1)), std::string(datafilename(1))});
    pack.renames.push_back({std::string(datapackname(2)), std::string(datafilename(2))});
    const PendingStatus s = commitpendingpack(settings, pack);
    if (s == PendingStatus::NotRecorded)
        return failall("Cannot record the pack's switch-over; the files are unchanged.");
    settle(result, s);
    return result;
}

}  // namespace numerika
