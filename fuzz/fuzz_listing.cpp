// links: nk_print
// The printout over fuzzed files: the input is split into a job (key menu
// item, format, range, title), an index, a data file and "comment.dat".
// The files are opened as numprint opens them and the listing is printed to
// memory. It must end cleanly, print no more records than the range holds,
// and keep every output line within the device width.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "platform/OutputSink.h"
#include "platform/ScriptedConsole.h"
#include "print/Listing.h"
#include "print/OpenFilesSource.h"
#include "print/PrintJob.h"
#include "print/PrintOutput.h"
#include "print/printmenus.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "records/IndexFiles.h"

using namespace numerika;
using fuzz::require;

namespace {

int byteat(fuzz::Bytes b, std::size_t i) { return i < b.size() ? b[i] : 0; }

// The longest run of bytes between line ends (CR LF) and form feeds.
std::size_t longestline(const std::string& out) {
    std::size_t longest = 0, start = 0;
    for (std::size_t i = 0; i <= out.size(); ++i) {
        const bool end =
            i == out.size() || out[i] == '\f' || (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n');
        if (!end) continue;
        longest = std::max(longest, i - start);
        start = i + (i < out.size() && out[i] == '\r' ? 2 : 1);
        if (i < out.size() && out[i] == '\r') ++i;
    }
    return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::splitinput(fuzz::Bytes(data, size), 4);
    const fuzz::Bytes jobbytes = parts[0], index = parts[1], datafile = parts[2], comments = parts[3];
    const Settings settings{"A:", "B:", fuzz::scratchdir(), fuzz::scratchdir()};

    // A row of the key menu that prints (a standard index or the special
    // one) and a format, as the menus give them.
    const KeyRow& row = KeyMenuRows[byteat(jobbytes, 0) % 10];
    PrintJob job;
    job.keyname = std::string(row.header);
    job.format = FormatMenuRows[byteat(jobbytes, 1) % 3].format;
    const bool special = row.action == KeyAction::Special;
    const StandardIndex* item = standardindex(row.index);
    const int file = special ? 1 + (byteat(jobbytes, 2) & 1) : item->datafile;
    // A special index on a text field lists as words, on a value as values.
    job.key = special ? *fieldofcode(1 + byteat(jobbytes, 2) / 2 % 7) : item->key;
    if (jobbytes.size() > 7)
        job.title.assign(reinterpret_cast<const char*>(jobbytes.data()) + 7, jobbytes.size() - 7);
    job.title.resize(TitleWidth, ' ');
    job.indexname = "FUZZED.SPL";

    fuzz::writescratch(std::string(datafilename(file)), datafile);
    const std::string comment = fuzz::writescratch(std::string(CommentFileName), comments);
    ScriptedConsole console;
    IndexCursor cursor;
    require(opendatafile(console, settings, cursor, file, DiskPrompt::Skip) == FileStatus::Ok, "data file opens");
    FileStatus opened;
    if (special) {
        opened = openspecialindex(cursor, fuzz::writescratch("fuzzed.spl", index));
    } else {
        fuzz::writescratch(std::string(item->filename), index);
        opened = openindexfile(console, settings, cursor, row.index);
    }
    if (opened != FileStatus::Ok || cursor.recordentries() == 0) return 0;

    // The range as the limits dialog leaves it: first <= last within the index.
    const int count = static_cast<int>(cursor.recordentries());
    job.first = 1 + (byteat(jobbytes, 3) | byteat(jobbytes, 4) << 8) % count;
    job.last = job.first + (byteat(jobbytes, 5) | byteat(jobbytes, 6) << 8) % (count - job.first + 1);

    CommentFile commentfile;
    require(commentfile.open(comment, OpenMode::ReadOnly) == FileStatus::Ok, "comment file opens");
    OpenFilesSource source(cursor, commentfile);
    MemorySink sink;
    Listing listing(console, job, special ? SpecialIndexNumber : row.index, source, sink);
    const ListingResult result = listing.run();

    require(result.end == ListingEnd::Completed || result.end == ListingEnd::ReadFailed,
            "ends done or at a damage");
    require(result.end != ListingEnd::ReadFailed || !usable(result.status), "a read failure names its status");
    require(result.records >= 0 && result.records <= job.last - job.first + 1,
            "never more records than the range");
    if (result.end == ListingEnd::Completed) {
        require(result.records == job.last - job.first + 1, "a completed listing prints every record");
        require(!sink.bytes().empty() && sink.bytes().back() == '\f', "a completed listing ends its page");
    }
    require(longestline(sink.bytes()) <= static_cast<std::size_t>(PrintOutput::LineWidth), "lines fit the device");
    return 0;
}
