// refreshwords: the records to refresh found and their old texts read,
// then one all-or-nothing change whose last step before the switch-over
// writes those texts to a file of their own.
#include "workspace/RefreshWords.h"

#include <array>
#include <map>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/FileNames.h"
#include "workspace/StoreChange.h"

namespace numerika {

namespace {

RefreshResult failure(std::string error) {
    RefreshResult r;
    r.error = std::move(error);
    return r;
}

// The comment lines a record points to, trimmed, as the rows give them.
std::vector<std::string> linetexts(const std::vector<CommentRecord>& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const CommentRecord& line : lines) texts.emplace_back(line.trimmed());
    return texts;
}

std::vector<std::string> trimmedlines(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    // Goes through a CommentRecord and back, so that the new lines have the same form as those
    // from linetexts and the two can be compared.
    for (const std::string& line : lines) texts.emplace_back(CommentRecord::fromtext(line).trimmed());
    return texts;
}

}  // namespace

std::string freshsavename(const std::string& datadir) {
    // Takes the lowest number whose path is missing: with refresh-1.csv and refresh-3.csv there,
    // it gives refresh-2.csv. Texts saved by earlier runs are thus kept.
    for (int n = 1;; ++n) {
        std::string name = datadir + "refresh-" + std::to_string(n) + ".csv";
        if (pathkind(name) == PathKind::Missing) return name;
    }
}

RefreshResult refreshwords(const std::string& datadir, const std::vector<ImportRow>& rows,
                           const ReplacedFormat& format) {
    const WriterLock lock = WriterLock::acquire(datadir);
    if (!lock.held()) return failure(lockrefusal(lock.state()) + " Nothing was written.");
    Settings settings;
    settings.datapath = datadir;
    if (std::string why = finishcutoff(settings); !why.empty()) return failure(std::move(why));

    // The entries by language and location; the first of a pair counts.
    std::map<std::pair<std::int16_t, std::string>, const ImportRow*> entries;
    // The map points into rows. A row without a location is left out, so records without one do
    // not all match it.
    for (const ImportRow& row : rows) {
        WordRecord key;
        key.setlocation(row.location);  // stored in capitals, as the records hold it
        if (!key.locationtext().empty()) entries.try_emplace({row.language, std::string(key.locationtext())}, &row);
    }

    RefreshResult result;
    std::array<DataImage, 2> files;
    std::vector<ChangedRecord> changes;
    std::vector<ReplacedText> replaced;
    std::vector<std::vector<std::string>> newlines;  // each change's lines, trimmed; owned here
    const std::string commentpath = settings.dataname(CommentFileName);
    CommentFile comments;
    for (int d = 1; d <= 2; ++d) {
        DataImage& image = files[static_cast<std::size_t>(d - 1)];
        const std::string path = settings.dataname(datafilename(d));
        if (!loaddataimage(path, image)) return failure("Cannot read " + path + "; nothing was written.");
        for (std::int64_t r = 0; r < image.records; ++r) {
            const WordRecord old = recordat(image, r);
            if (old.isdeleted()) continue;
            const auto entry = entries.find({old.language, std::string(old.locationtext())});
            if (entry == entries.end()) continue;
            const ImportRow& row = *entry->second;
            // The same location with another word is taken for a different entry: the record is
            // counted and left as it is.
            if (old.wordtext() != row.word) {
                ++result.worddiffers;
                continue;
            }
            // The old lines are read whole, or nothing is changed: they
            // are kept in the saved file.
            std::vector<CommentRecord> lines;
            if (old.commentcount != 0) {
                // Opened at the first matching record that has comments, so a refresh that meets
                // none does without the file.
                if (!comments.isopen() && comments.open(commentpath, OpenMode::ReadOnly) != FileStatus::Ok)
                    return failure("Cannot read " + commentpath + "; nothing was written.");
                if (comments.readlines(old, lines) != FileStatus::Ok)
                    return failure("The comment lines of record " + std::to_string(r + 1) + " of " +
                                   std::string(datafilename(d)) + " (" + std::string(old.wordtext()) + ", " +
                                   std::string(old.locationtext()) +
                                   ") cannot be read whole; nothing was written. \"numerika check\" tells more.");
            }
            WordRecord fresh = old;
            fresh.setmeaning(row.meaning);
            std::vector<std::string> texts = trimmedlines(row.comments);
            std::vector<std::string> oldtexts = linetexts(lines);
            // Both sides are compared in stored form, so a meaning that differs only in capitals
            // is no change.
            if (fresh.meaning == old.meaning && texts == oldtexts) {
                ++result.unchanged;
                continue;
            }
            // The copy must no longer point to the old lines; the new ones travel through the
            // comments pointer of the change.
            fresh.commentstart = 0;
            fresh.commentcount = 0;
            newlines.push_back(std::move(texts));
            // The pointer stays null here: newlines is still growing, and growth can move its
            // elements. The change takes r, counted from 0, while the saved text takes r + 1, so
            // the first record is 0 in one and 1 in the other.
            changes.push_back({fresh, nullptr, r});
            replaced.push_back({d, r + 1, old, std::move(oldtexts)});
        }
    }
    // Closed before storechange, which adds lines to the same file.
    comments.close();
    // Returns before save can run, so a refresh that changes nothing leaves no saved file behind.
    if (changes.empty()) {
        result.ok = true;
        return result;
    }
    // newlines has its final size now, so these addresses hold until storechange returns.
    for (std::size_t i = 0; i < changes.size(); ++i) changes[i].comments = &newlines[i];

    // The old texts are on the disk before the switch-over is recorded.
    std::string saved;
    // An empty return means success; other text is the reason for failing. saved is declared
    // outside the lambda so that the code after storechange knows the name.
    const auto save = [&]() -> std::string {
        saved = freshsavename(datadir);
        const std::string bytes = format(replaced);
        // The file is written first, then its directory, so that both bytes and name reach the
        // disk. On failure, exchange puts the name in the message and empties saved, which leaves
        // the later clean-up nothing to delete.
        if (!writefiledurably(saved, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) ||
            !syncdirectoryof(saved)) {
            deletefile(saved);
            return "Cannot write the replaced texts to " + std::exchange(saved, {}) + "; nothing was written.";
        }
        return {};
    };
    const ChangeResult stored = storechange(settings, files, changes, save);
    // When the change failed but was not undone, the saved file is kept, as the old texts may then
    // be needed from it.
    if (!stored.ok && !stored.pending) {
        // Undone: the saved texts are those still stored.
        if (stored.undone && !saved.empty()) deletefile(saved);
        return failure(stored.error);
    }
    result.ok = stored.ok;
    result.pending = stored.pending;
    if (stored.pending)
        result.error = pendingnote("The new meanings");
    // Filled in for pending too: the changes are stored by then, and savedname tells where the old
    // texts went.
    result.refreshed = static_cast<int>(changes.size());
    result.savedname = saved;
    return result;
}

}  // namespace numerika
