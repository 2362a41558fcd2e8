// The packs on files of thousands of records, so that their writes cross
// many 64 KiB blocks: the files they leave are byte for byte what a plain
// copy of the kept records and lines gives. The digests pin the bytes of
// this fixture's packed files, those a writer that sends every record in a
// call of its own leaves, so a faster way of writing cannot change them.
#include "mainworkspace.h"

#include "main/packs.h"

namespace numerika::testing {
namespace {

constexpr int HebrewWords = 2000;
constexpr int EnochianWords = 1500;

// FNV-1a, 64 bit: a short, stable name for a file's bytes.
std::uint64_t digest(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

std::vector<std::uint8_t> concat(const std::vector<WordRecord>& words) {
    std::vector<std::uint8_t> out;
    for (const WordRecord& w : words) {
        const auto b = w.encode();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

class PackBytes : public Workspace {
protected:
    Settings settings() const { return Settings{"A:", "C:", programpath(), datapath()}; }

    // Every seventh Hebrew/Greek word marked; each word with 0..3 lines
    // behind an orphan line; every 97th word's lines run past the end.
    void SetUp() override {
        Workspace::SetUp();
        std::vector<std::string> lines;
        auto make = [&](std::int16_t language, int i) {
            WordRecord w = word("W" + std::to_string(language) + "-" + std::to_string(i), language);
            w.setmeaning("MEANING " + std::to_string(i * 31 % 1000));
            w.value1 = static_cast<std::int16_t>(i * 7 % 3001);
            const int count = i % 4;
            lines.push_back("orphan before " + std::to_string(i));
            if (count > 0) {
                w.commentstart = static_cast<std::int32_t>(lines.size() + 1);
                w.commentcount = static_cast<std::int16_t>(count);
                for (int j = 0; j < count; ++j) lines.push_back("line " + std::to_string(j) + " of " + std::string(w.wordtext()));
            }
            if (i % 97 == 0) {
                w.commentstart = 100000 + i;
                w.commentcount = 2;
            }
            if (language == 1 && i % 7 == 0) w.markdeleted();
            return w;
        };
        for (int i = 1; i <= HebrewWords; ++i) hebrew.push_back(make(1, i));
        for (int i = 1; i <= EnochianWords; ++i) enochian.push_back(make(2, i));
        writewords("numerika.dat", hebrew);
        writewords("numcalls.dat", enochian);
        writecomments(lines);
        comments = readbytes(data("comment.dat"));
    }

    std::vector<WordRecord> hebrew, enochian;
    std::vector<std::uint8_t> comments;
};

TEST_F(PackBytes, TheDataPackWritesTheKeptRecordsAsAPlainCopyWould) {
    PackProgress quiet;
    const PackResult r = packdatafile(settings(), 1, quiet);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<WordRecord> kept;
    for (const WordRecord& w : hebrew)
        if (!w.isdeleted()) kept.push_back(w);
    const auto bytes = readbytes(data("numerika.dat"));
    EXPECT_EQ(bytes, concat(kept));
    EXPECT_EQ(digest(bytes), 17521257918056387336ull);
    EXPECT_EQ(readbytes(data("numcalls.dat")), concat(enochian));
}

TEST_F(PackBytes, TheCommentPackWritesTheLinesInRecordOrderAsAPlainCopyWould) {
    PackProgress quiet;
    const PackResult r = packcommentfile(settings(), quiet);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<std::uint8_t> lines;
    std::int32_t next = 1;
    auto repoint = [&](std::vector<WordRecord> words) {
        for (WordRecord& w : words) {
            int kept = 0;
            for (int j = 0; j < w.commentcount; ++j) {
                const std::size_t at = static_cast<std::size_t>(w.commentstart - 1 + j) * CommentRecordSize;
                if (at + CommentRecordSize > comments.size()) break;
                lines.insert(lines.end(), comments.begin() + static_cast<std::ptrdiff_t>(at),
                             comments.begin() + static_cast<std::ptrdiff_t>(at + CommentRecordSize));
                ++kept;
            }
            w.commentstart = kept ? next : 0;
            w.commentcount = static_cast<std::int16_t>(kept);
            next += kept;
        }
        return concat(words);
    };
    const auto expecthebrew = repoint(hebrew);
    const auto expectenochian = repoint(enochian);

    const auto newcomments = readbytes(data("comment.dat"));
    const auto newhebrew = readbytes(data("numerika.dat"));
    const auto newenochian = readbytes(data("numcalls.dat"));
    EXPECT_EQ(newcomments, lines);
    EXPECT_EQ(newhebrew, expecthebrew);
    EXPECT_EQ(newenochian, expectenochian);
    EXPECT_EQ(digest(newcomments), 7399492845805198478ull);
    EXPECT_EQ(digest(newhebrew), 11105563238561905273ull);
    EXPECT_EQ(digest(newenochian), 5085308000093479900ull);
}

}  // namespace
}  // namespace numerika::testing
