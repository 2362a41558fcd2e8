// storechange: a begun marker, comment lines, the changed data files
// written beside the old ones, then the committed switch-over: renames and
// the rebuild of their indexes.
#include "workspace/StoreChange.h"

#include <limits>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/PendingPack.h"

namespace numerika {

bool loaddataimage(const std::string& path, DataImage& image) {
    image = DataImage{};
    if (fileexists(path)) {
        auto bytes = readfilebytes(path, static_cast<std::size_t>(MaxWordRecords + 1) * WordRecordSize);
        if (!bytes) return false;
        image.bytes = std::move(*bytes);
    }
    image.records = datarecordcount(static_cast<std::int64_t>(image.bytes.size()));
    image.bytes.resize(static_cast<std::size_t>(image.records) * WordRecordSize, 0);
    return true;
}

WordRecord recordat(const DataImage& image, std::int64_t r) {
    return WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(
        image.bytes.data() + static_cast<std::size_t>(r) * WordRecordSize, WordRecordSize));
}

std::string finishcutoff(const Settings& settings) {
    switch (finishpendingpack(settings)) {
        case PendingStatus::Damaged:
            return "The marker " + settings.dataname(PendingPackName) +
                   " of a cut-off pack or import is damaged; nothing was written.";
        case PendingStatus::Failed: return pendingrefusal() + " It could not be finished now; nothing was written.";
        default: return {};
    }
}

std::string pendingnote(std::string_view what) {
    return std::string(what) +
           " are stored, but the switch to the new files could not be finished; "
           "the next import, \"numerika check --repair\" or start of Numerika finishes it.";
}

ChangeResult storechange(const Settings& settings, std::array<DataImage, 2>& files, std::vector<ChangedRecord>& changes,
                         const std::function<std::string()>& beforecommit) {
    ChangeResult result;
    for (const ChangedRecord& c : changes)
        files[static_cast<std::size_t>(datafileoflanguage(c.record.language) - 1)].changed = true;

    // The change is recorded as begun before anything is written: until it
    // is committed, any writer that comes next (this one on a failure)
    // removes the new files and cuts comment.dat back to its old length.
    const std::string commentpath = settings.dataname(CommentFileName);
    std::size_t lines = 0;
    for (const ChangedRecord& c : changes) lines += c.comments ? c.comments->size() : 0;
    PendingPack plan;
    for (int d = 1; d <= 2; ++d) {
        if (!files[static_cast<std::size_t>(d - 1)].changed) continue;
        plan.renames.push_back({std::string(datapackname(d)), std::string(datafilename(d))});
        plan.rebuilds.push_back(d);
    }
    if (lines > 0) plan.commentlength = filelength(commentpath).value_or(0);
    if (!beginpendingpack(settings, plan)) {
        result.error = "Cannot write " + settings.dataname(PendingPackName) + "; nothing was written.";
        return result;
    }
    const auto undo = [&](std::string why) {
        result.undone = finishpendingpack(settings) == PendingStatus::Undone;
        if (!result.undone)
            why += " What was written is undone by the next import, \"numerika check --repair\" or start of Numerika.";
        result.error = std::move(why);
        return result;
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
        for (ChangedRecord& c : changes) {
            if (!c.comments || c.comments->empty()) continue;
            c.record.commentstart = static_cast<std::int32_t>(next);
            c.record.commentcount = static_cast<std::int16_t>(c.comments->size());
            for (const std::string& line : *c.comments)
                if (comments.write(next++, CommentRecord::fromtext(line)) != FileStatus::Ok)
                    return "Cannot write " + commentpath + "; nothing was written.";
        }
        if (!comments.sync()) return "Cannot write " + commentpath + " to the disk; nothing was written.";
        return {};
    };
    if (lines > 0)
        if (std::string why = appendlines(); !why.empty()) return undo(std::move(why));

    // Each data file that changes is written whole beside the old one.
    for (const ChangedRecord& c : changes) {
        DataImage& image = files[static_cast<std::size_t>(datafileoflanguage(c.record.language) - 1)];
        const auto bytes = c.record.encode();
        if (c.at < 0) image.bytes.insert(image.bytes.end(), bytes.begin(), bytes.end());
        else
            std::copy(bytes.begin(), bytes.end(),
                      image.bytes.begin() + c.at * static_cast<std::int64_t>(WordRecordSize));
    }
    for (int d = 1; d <= 2; ++d) {
        const DataImage& image = files[static_cast<std::size_t>(d - 1)];
        if (!image.changed) continue;
        const std::string temp = settings.dataname(datapackname(d));
        if (!writefiledurably(temp, image.bytes)) return undo("Cannot write " + temp + "; nothing was written.");
    }
    if (beforecommit)
        if (std::string why = beforecommit(); !why.empty()) return undo(std::move(why));

    // The commit: once the marker is complete the change is stored, and
    // the renames and the rebuild of the indexes are carried out now or,
    // when cut off, by the next writer.
    switch (commitpendingpack(settings, plan)) {
        case PendingStatus::NotRecorded:
            return undo("Cannot write " + settings.dataname(PendingPackName) + "; nothing was written.");
        case PendingStatus::Finished: result.ok = true; break;
        default: result.pending = true; break;
    }
    return result;
}

}  // namespace numerika
