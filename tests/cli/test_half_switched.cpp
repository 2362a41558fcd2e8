// Readers of a data base whose switch-over was cut off: a comment pack
// killed after each of its renames (the new comment.dat beside old data
// files, and so on), and an import killed before its commit. A reader that
// can take the writer lock finishes the switch-over and reads whole data;
// one that cannot refuses and writes nothing. No row ever carries another
// word's comment lines.
#include <cstdlib>

#include "clifixture.h"
#include "platform/TextFile.h"
#include "platform/WriterLock.h"
#include "records/PendingPack.h"

namespace numerika::test {
namespace {

class HalfSwitched : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        // The live files: an orphan line first, then each word's line.
        WordRecord mlk = word("MLK", 1, "King"), ab = word("AB", 1, "Father"), iad = word("IAD", 2, "God");
        mlk.commentstart = 2, mlk.commentcount = 1;
        ab.commentstart = 3, ab.commentcount = 1;
        iad.commentstart = 4, iad.commentcount = 1;
        store({mlk, ab, iad}, {"orphan", "of mlk", "of ab", "of iad"});
        expected_ = run({"export"}).out;
        ASSERT_NE(expected_.find("MLK,KING,,90,570,0,0,of mlk\r\n"), std::string::npos) << expected_;
        // What the comment pack writes beside them: the orphan gone, every
        // pointer one line lower.
        for (WordRecord* r : {&mlk, &ab, &iad}) --r->commentstart;
        Bytes hebrew, enochian, comments;
        for (const WordRecord* r : {&mlk, &ab}) {
            const auto b = r->encode();
            hebrew.insert(hebrew.end(), b.begin(), b.end());
        }
        const auto b = iad.encode();
        enochian.assign(b.begin(), b.end());
        for (const char* line : {"of mlk", "of ab", "of iad"}) {
            const auto c = CommentRecord::fromtext(line).encode();
            comments.insert(comments.end(), c.begin(), c.end());
        }
        newfiles_ = {{"comment.new", comments}, {"numerika.new", hebrew}, {"numcalls.new", enochian}};
    }

    // The pack cut off after its first k renames, its marker complete.
    void cutoffafter(int k) {
        PendingPack pack;
        pack.renames = {{"comment.new", "comment.dat"}, {"numerika.new", "numerika.dat"}, {"numcalls.new", "numcalls.dat"}};
        ASSERT_TRUE(writelinesatomically(path("numpack.pnd"), pendingpacklines(pack)));
        for (int i = 0; i < 3; ++i) {
            writebytes(newfiles_[i].first, newfiles_[i].second);
            if (i < k) std::filesystem::rename(path(newfiles_[i].first), path(pack.renames[i].to));
        }
    }

    std::string expected_;
    std::vector<std::pair<std::string, Bytes>> newfiles_;
};

TEST_F(HalfSwitched, AReaderThatCanTakeTheLockFinishesThePackFirst) {
    for (int k = 0; k <= 3; ++k) {
        cutoffafter(k);
        const Outcome r = run({"export"});
        EXPECT_EQ(r.status, 0) << k << r.err;
        // Same words, same comment lines on each: only the file layout moved.
        EXPECT_EQ(r.out, expected_) << "after rename " << k;
        EXPECT_FALSE(exists("numpack.pnd"));
        EXPECT_EQ(readbytes("comment.dat"), newfiles_[0].second);
    }
}

TEST_F(HalfSwitched, AReaderThatCannotTakeTheLockRefusesAndReadsNothing) {
    const std::string refusal = "A pack or an import of this data base was cut off before it finished. "
                                "Run \"numerika check --repair\" or start Numerika to finish it.";
    for (int k = 0; k <= 3; ++k) {
        cutoffafter(k);
        const WriterLock window = WriterLock::acquire(dir_.string() + "/");
        ASSERT_TRUE(window.held());
        ::unsetenv(WriterLockVariable);  // the commands run as other processes would
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"export"}, {"export", "-o", path("out.csv")}, {"find", "90"}}) {
            const Outcome r = run(command);
            EXPECT_EQ(r.status, 1) << command.front() << " after rename " << k;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "numerika " + command.front() + ": " + refusal + "\n");
        }
        EXPECT_TRUE(exists("numpack.pnd"));
        EXPECT_FALSE(exists("out.csv"));
    }
}

TEST_F(HalfSwitched, AnImportCutOffBeforeItsCommitIsUndoneByTheNextReader) {
    const Bytes comments = readbytes("comment.dat");
    PendingPack plan;
    plan.renames = {{"numerika.new", "numerika.dat"}};
    plan.commentlength = static_cast<std::int64_t>(comments.size());
    ASSERT_TRUE(beginpendingpack(settings(), plan));
    Bytes grown = comments;
    grown.resize(comments.size() + 76 * 3, 'x');
    writebytes("comment.dat", grown);
    writebytes("numerika.new", {1, 2, 3});

    const Outcome r = run({"find", "90"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readbytes("comment.dat"), comments);
    EXPECT_FALSE(exists("numerika.new"));
    EXPECT_FALSE(exists("numpack.pnd"));
    EXPECT_EQ(run({"export"}).out, expected_);
}

}  // namespace
}  // namespace numerika::test
