// numerika check and check --repair: one fixture a kind of damage, found
// and named; the repair mends what it may (values, indexes, a cut-off
// pack) and leaves the rest, never deleting a record or a comment line.
#include <functional>

#include "clifixture.h"
#include "platform/WriterLock.h"
#include "records/PendingPack.h"

namespace numerika::test {
namespace {

// Runs check and check --repair against a small data base and compares exit status, printed lines
// and the bytes left on disk. SetUp gives each test a clean base through fresh; change and append
// then damage the files directly, without rebuilding the indexes, so a case controls exactly what
// disagrees. The table test calls fresh again for each kind of damage, checks, repairs and checks
// once more. The later tests cover side files, an unreadable data file and a held writer lock.
class CheckTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        fresh();
    }

    // MLK with two comment lines, LOGOS, IAD with one, OL; a third line
    // that no word owns is added by the orphan case only.
    void fresh() {
        WordRecord mlk = word("MLK", 1, "King");
        mlk.commentstart = 1;
        mlk.commentcount = 2;
        WordRecord iad = word("IAD", 2, "God");
        iad.commentstart = 3;
        iad.commentcount = 1;
        // Only the settings survive, since rebuilding needs them. Side files, renamed indexes and
        // a directory standing in for an index must all go, or one case's damage would show up in
        // the next.
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename() != "numerika.set") std::filesystem::remove_all(e.path());
        // store splits the words by language, and the expected messages depend on the outcome: MLK
        // and LOGOS are records 1 and 2 of numerika.dat, IAD and OL records 1 and 2 of
        // numcalls.dat.
        store({mlk, word("LOGOS", 3, "Word"), iad, word("OL", 2, "To make")}, {"one", "two", "three"});
    }

    // Rewrites record r of a data file.
    void change(const std::string& file, int r, const std::function<void(WordRecord&)>& edit) {
        Bytes bytes = readbytes(file);
        // Records count from 1, so record 2 starts at byte WordRecordSize. r must name a whole
        // record of the file, as nothing here checks the range.
        const std::size_t at = static_cast<std::size_t>(r - 1) * WordRecordSize;
        WordRecord record =
            WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(bytes.data() + at, WordRecordSize));
        // The edited record is not analysed again, so a changed value stays in disagreement with
        // its word.
        edit(record);
        const auto encoded = record.encode();
        std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        writebytes(file, bytes);
    }
    void append(const std::string& file, const Bytes& tail) {
        Bytes bytes = readbytes(file);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        writebytes(file, bytes);
    }
};

TEST_F(CheckTest, ACleanDataBaseAndLinesThatNoWordOwns) {
    const Outcome r = run({"check"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "No problems found.\n");

    const auto line = CommentRecord::fromtext("left behind").encode();
    append("comment.dat", Bytes(line.begin(), line.end()));
    const Outcome orphan = run({"check"});
    EXPECT_EQ(orphan.status, 0) << orphan.out;
    EXPECT_EQ(orphan.out, "comment.dat: 1 line belongs to no word (a comment pack removes them).\nNo problems found.\n");
}

TEST_F(CheckTest, EachKindOfDamageIsFoundAndTheRepairMendsWhatItMay) {
    struct Damage {
        const char* name;
        std::function<void()> apply;
        const char* problem;  // part of the line check prints
        bool repaired;
    };
    const Damage damages[] = {
        {"partial record", [&] { append("numerika.dat", Bytes(50, 'x')); },
         "numerika.dat: ends in a partial record of 50 bytes (counted as a record).", true},
        {"partial comment line", [&] { append("comment.dat", Bytes(10, 'c')); },
         "comment.dat: ends in a partial line of 10 bytes.", true},
        {"temporary left by a killed writer", [&] { writebytes("numerika.new", {1, 2, 3}); },
         "numerika.new: a temporary file left by a cut-off pack, import or rebuild (the repair removes it).", true},
        {"index unreadable",
         [&] {
             // The file has to go first, because a directory cannot be created over it.
             std::filesystem::remove(dir_ / "emn.idx");
             std::filesystem::create_directory(dir_ / "emn.idx");
         },
         "emn.idx: the index is unreadable (not an ordinary file).", false},
        {"language code", [&] { change("numerika.dat", 2, [](WordRecord& r) { r.language = 7; }); },
         "numerika.dat record 2 (LOGOS): language code 7 is outside 1..3.", false},
        {"word in the wrong file", [&] { change("numcalls.dat", 2, [](WordRecord& r) { r.language = 1; }); },
         "numcalls.dat record 2 (OL): a Hebrew word in the wrong data file.", false},
        {"wrong values", [&] { change("numerika.dat", 1, [](WordRecord& r) { r.value2 = 90; }); },
         "numerika.dat record 1 (MLK): values 90 90 0 0 differ from 90 570 0 0 of the word.", true},
        {"comments past the end", [&] { change("numcalls.dat", 1, [](WordRecord& r) { r.commentstart = 3, r.commentcount = 4; }); },
         "numcalls.dat record 1 (IAD): comment lines 3..6 lie outside comment.dat (3 lines).", false},
        {"comment count", [&] { change("numcalls.dat", 1, [](WordRecord& r) { r.commentcount = 9; }); },
         "comment count 9 is outside 0..5.", false},
        {"shared comments", [&] { change("numcalls.dat", 1, [](WordRecord& r) { r.commentstart = 2; }); },
         "comment.dat: numerika.dat record 1 and numcalls.dat record 1 share comment lines from 2.", false},
        {"index out of order",
         [&] {
             Bytes idx = readbytes("eas.idx");
             // Swaps the low bytes of the two entries, which exchanges records 1 and 2 while the
             // entry count stays right; only the order gives the damage away.
             std::swap(idx[0], idx[2]);
             writebytes("eas.idx", idx);
         },
         "eas.idx: differs from a fresh rebuild (2 entries, 2 expected).", true},
        {"index older than its data",
         [&] {
             // The new word carries correct values, so the data file itself is sound and the
             // indexes are one entry short.
             const auto extra = word("AB", 1).encode();
             append("numerika.dat", Bytes(extra.begin(), extra.end()));
         },
         "hword.idx: differs from a fresh rebuild (2 entries, 3 expected).", true},
        {"index missing", [&] { std::filesystem::remove(dir_ / "emn.idx"); }, "emn.idx: the index is missing.", true},
        {"special index signature", [&] { writebytes("bad.spl", {1, 0, 9, 9}); },
         "bad.spl: the signature 2313 names no data file and field.", true},
        {"special index entries", [&] { writebytes("far.spl", {1, 0, 7, 0, 1, 2}); },
         "far.spl: 1 entry lies outside numcalls.dat (2 records), the first at entry 2.", true},
        {"empty special index", [&] { writebytes("none.spl", {}); }, "none.spl: the file is empty (no signature entry).",
         true},
        {"cut-off pack",
         [&] {
             // A pack of numcalls.dat that dropped OL, cut off after its marker.
             Bytes data = readbytes("numcalls.dat");
             // Keeps IAD alone. numcalls.dat itself still holds both records until the repair
             // carries out the rename listed in numpack.pnd.
             data.resize(WordRecordSize);
             writebytes("numcalls.new", data);
             writetext("numpack.pnd", "NUMERIKA PENDING PACK 1\r\nrename numcalls.new numcalls.dat\r\nspecial 2\r\nend\r\n");
         },
         "numpack.pnd: a pack or an import was cut off before it finished", true},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        fresh();
        d.apply();
        const Outcome found = run({"check"});
        EXPECT_EQ(found.status, 1) << found.out;
        // Looks for part of the output only, so other findings caused by the same damage do not
        // fail the case.
        EXPECT_NE(found.out.find(d.problem), std::string::npos) << found.out;

        // A partial record or line moves into its side file, never away.
        const auto records = [&] {
            // Adds up bytes, not records, so the 50 stray bytes still balance after moving from
            // numerika.dat to its side file.
            return readbytes("numerika.dat").size() + readbytes("numcalls.dat").size() +
                   readbytes("numerika.dat.partial").size();
        };
        // Measured after the damage and before the repair, so that the stray bytes are part of the
        // total.
        const std::size_t before = records(), lines = readbytes("comment.dat").size();
        const Outcome repair = run({"check", "--repair"});
        EXPECT_EQ(repair.status, d.repaired ? 0 : 1) << repair.out << repair.err;
        // A second check confirms from the files what the repair's own exit status claimed.
        EXPECT_EQ(run({"check"}).status, d.repaired ? 0 : 1);
        EXPECT_EQ(readbytes("comment.dat").size() + readbytes("comment.dat.partial").size(), lines);
        // Only the pack drops a record (the one it was made to drop).
        if (std::string(d.name) != "cut-off pack") {
            // The pack case is left out because finishing it shortens numcalls.dat by OL's record.
            EXPECT_EQ(records(), before);
        }
    }
}

TEST_F(CheckTest, TheRepairNamesTheSideFilesAndTheDamagedIndexes) {
    fresh();
    append("numerika.dat", Bytes(50, 'x'));
    writebytes("none.spl", {});
    const Outcome repair = run({"check", "--repair"});
    EXPECT_EQ(repair.status, 0) << repair.out;
    EXPECT_NE(repair.out.find("Repaired: numerika.dat: the partial record of 50 bytes at its end is moved to "
                              "numerika.dat.partial.\n"),
              std::string::npos)
        << repair.out;
    // The damaged index is renamed, not deleted, so its bytes remain available.
    EXPECT_NE(repair.out.find("Repaired: none.spl: renamed none.spl.damaged.\n"), std::string::npos) << repair.out;
    EXPECT_EQ(readbytes("numerika.dat.partial"), Bytes(50, 'x'));
    EXPECT_TRUE(exists("none.spl.damaged"));
    EXPECT_FALSE(exists("none.spl"));
}

// A data file that cannot be read says nothing of the comment lines or the
// special indexes that depend on it: its words own those lines, and the
// entries of a special index made on it cannot be judged.
TEST_F(CheckTest, ADataFileThatCannotBeReadCondemnsNothingThatDependsOnIt) {
    // Entries 1 and 2, then the signature 257 as the last entry.
    writebytes("ok.spl", {1, 0, 2, 0, 1, 1});  // MLK, LOGOS of numerika.dat
    std::filesystem::remove(dir_ / "numerika.dat");
    std::filesystem::create_directory(dir_ / "numerika.dat");
    const Outcome found = run({"check"});
    EXPECT_EQ(found.status, 1);
    EXPECT_NE(found.out.find("numerika.dat: cannot be read (not an ordinary file).\n"), std::string::npos) << found.out;
    EXPECT_EQ(found.out.find("belong"), std::string::npos) << found.out;
    EXPECT_EQ(found.out.find("ok.spl"), std::string::npos) << found.out;

    EXPECT_EQ(run({"check", "--repair"}).status, 1);
    // The repair must neither rewrite nor rename an index it could not judge.
    EXPECT_EQ(readbytes("ok.spl"), (Bytes{1, 0, 2, 0, 1, 1}));
    EXPECT_FALSE(exists("ok.spl.damaged"));
}

TEST_F(CheckTest, TheRepairWaitsForTheWindowThatHoldsTheDataBase) {
    // Gives the repair something to write, so unchanged bytes later show that it held back.
    change("numerika.dat", 1, [](WordRecord& r) { r.value1 = 1; });
    const Bytes before = readbytes("numerika.dat");
    {
        // The lock lives until the end of this block, which is why the last repair stands outside
        // it.
        const WriterLock window = WriterLock::acquire(dir_.string() + "/");
        ASSERT_TRUE(window.held());
        ::unsetenv(WriterLockVariable);  // the repair runs as another process
        const Outcome r = run({"check", "--repair"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("This data base is open in another Numerika window"), std::string::npos) << r.err;
        EXPECT_EQ(readbytes("numerika.dat"), before);
    }
    // The same repair now succeeds, so the lock alone had stopped it.
    EXPECT_EQ(run({"check", "--repair"}).status, 0);
}

}  // namespace
}  // namespace numerika::test
