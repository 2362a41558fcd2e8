// A listing in word-index order read from the real files (a data file of
// thousands of records, its index, the comment file) is byte for byte the
// listing of the same records formatted from memory. The digests pin the
// bytes of this fixture's listings, those a reader that fetches every
// record on its own gives, so a faster way of reading cannot change them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/PrinterPorts.h"
#include "platform/ScriptedConsole.h"
#include "platform/TextFile.h"
#include "print/Listing.h"
#include "print/OpenFilesSource.h"
#include "printfixture.h"
#include "records/CommentFile.h"
#include "records/IndexCursor.h"
#include "records/IndexFiles.h"

using namespace numerika;
using namespace numerika::test;

namespace {

constexpr int Records = 3000;

std::uint64_t digest(const Bytes& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

class ListingFiles : public TempDirTest {
protected:
    // Random words in random file order, a few of them marked, every third
    // with a comment line; "hword.idx" lists them by word.
    void SetUp() override {
        TempDirTest::SetUp();
        std::mt19937 random(11);
        Bytes data, comments;
        std::vector<std::pair<std::string, int>> byword;
        for (int n = 1; n <= Records; ++n) {
            std::string w;
            for (int k = 0; k < 3 + static_cast<int>(random() % 10); ++k) w += static_cast<char>('a' + random() % 26);
            WordRecord r = makeword(w, "MEANING OF " + w, 1, static_cast<int>(random() % 4000) - 200);
            if (n % 3 == 0) {
                memory.comments.push_back(CommentRecord::fromtext("a line on " + w));
                const auto c = memory.comments.back().encode();
                comments.insert(comments.end(), c.begin(), c.end());
                r.commentstart = static_cast<std::int32_t>(memory.comments.size());
                r.commentcount = 1;
            }
            if (n % 50 == 0) r.markdeleted();
            const auto b = r.encode();
            data.insert(data.end(), b.begin(), b.end());
            memory.records.push_back(r);
            byword.emplace_back(w, n);
        }
        std::sort(byword.begin(), byword.end());
        std::vector<std::int16_t> entries;
        for (const auto& [w, n] : byword) {
            entries.push_back(static_cast<std::int16_t>(n));
            memory.entries.push_back(n);
        }
        writebytes("numerika.dat", data);
        writebytes("comment.dat", comments);
        ASSERT_TRUE(writeindexfile(path("hword.idx"), entries));
    }

    PrintJob job(PrintFormat format) const {
        PrintJob j;
        j.keyname = "Hebrew / Greek Words";
        j.key = RecordField::Word;
        j.format = format;
        j.first = 1;
        j.last = Records;
        j.lowlimit = "a";
        j.highlimit = "z";
        j.title = pad("Numerika Data Base", TitleWidth);
        return j;
    }

    // The listing as numprint makes it: from the open files into a disk file.
    Bytes fromfiles(PrintFormat format) {
        ScriptedConsole console;
        IndexCursor cursor;
        EXPECT_EQ(opendatafile(console, settings(), cursor, 1, DiskPrompt::Skip), FileStatus::Ok);
        EXPECT_EQ(openindexfile(console, settings(), cursor, 1), FileStatus::Ok);
        CommentFile commentfile;
        EXPECT_EQ(commentfile.open(path("comment.dat"), OpenMode::ReadOnly), FileStatus::Ok);
        auto sink = createoutputfile(path("printout.txt"));
        OpenFilesSource source(cursor, commentfile);
        const PrintJob j = job(format);
        const ListingResult r = Listing(console, j, 1, source, *sink).run();
        EXPECT_TRUE(sink->finish());
        EXPECT_EQ(r.records, Records);
        return readbytes("printout.txt");
    }

    Bytes frommemory(PrintFormat format) {
        ScriptedConsole console;
        MemorySink sink;
        const PrintJob j = job(format);
        Listing(console, j, 1, memory, sink).run();
        return Bytes(sink.bytes().begin(), sink.bytes().end());
    }

    MemorySource memory;
};

TEST_F(ListingFiles, AnIndexOrderListingFromTheFilesIsTheListingFromMemory) {
    struct Case {
        PrintFormat format;
        std::uint64_t digest;  // of the listing, read a record at a time
    };
    for (const Case c :
         {Case{PrintFormat::Compact, 12013070669338734445ull}, Case{PrintFormat::Long, 7388862738909816989ull}}) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const Bytes files = fromfiles(c.format);
        EXPECT_EQ(files, frommemory(c.format));
        EXPECT_EQ(digest(files), c.digest);
    }
}

}  // namespace
