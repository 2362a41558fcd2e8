// appendrecord under write faults: every write of an append with 0..5
// comment lines is made to fail, or to come out short (the disk fills up in
// the middle of it), alone or with every write after it. appendrecord makes
// no write after a failed one, so the files after a fault at write n are
// those that a kill or a power cut at write n leaves behind. After each
// fault the words stored before must be whole with their own lines, no word
// may point outside "comment.dat", the failure must be reported, and a
// retry must store the word.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "platform/faults/FaultInjection.h"
#include "platform/ScriptedConsole.h"
#include "records/AppendRecord.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"

namespace numerika {
namespace {

using test::Bytes;

// A word as the test expects to find it stored.
struct StoredWord {
    std::string word;
    std::vector<std::string> comments;
};

class AppendFaults : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        writebytes("numerika.dat", Bytes{});
        writebytes("numcalls.dat", Bytes{});
    }

    // Words and lines carry a serial number, so a word that picked up
    // another word's lines shows.
    static WordRecord entry(std::int16_t language, int serial) {
        WordRecord r;
        r.language = language;
        r.setword("W" + std::to_string(serial));
        r.setmeaning("M" + std::to_string(serial));
        r.value1 = static_cast<std::int16_t>(serial);
        return r;
    }
    static std::vector<std::string> lines(int serial, int count) {
        std::vector<std::string> out;
        for (int j = 1; j <= count; ++j) out.push_back("line " + std::to_string(j) + " of W" + std::to_string(serial));
        return out;
    }

    AppendResult append(std::int16_t language, int serial, int count) {
        const auto text = lines(serial, count);
        return appendrecord(console, settings(), cursor, entry(language, serial), text, count);
    }

    // The append in a child process that the fault ends at write n, as a
    // kill or a power cut would; its exit status (FaultExitStatus when the
    // fault came). The files it leaves are the parent's to check.
    int appendinchild(std::int16_t language, int serial, int count, int n, WriteFault kind) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            {
                FaultAtWrite fault(n, kind);
                append(language, serial, count);
            }
            ::_exit(0);  // the fault never came
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The live (unmarked) records of both data files are exactly the
    // expected words, in order, whole, each with its own comment lines;
    // records marked for deletion are what a cut-off append leaves (counted
    // in orphans). No record of either kind points outside "comment.dat".
    // Each word or line found wrong counts in lost.
    void expectstored(const std::string& when) {
        SCOPED_TRACE(when);
        const auto commentlines = static_cast<std::int64_t>(readbytes("comment.dat").size() / 76);
        CommentFile comments;
        const bool anycomments = comments.open(path("comment.dat"), OpenMode::ReadOnly) == FileStatus::Ok;
        orphans = 0;
        for (int datafile : {1, 2}) {
            const auto& expected = stored[static_cast<std::size_t>(datafile - 1)];
            const std::string name(datafilename(datafile));
            OpenDataFile data;
            ASSERT_EQ(data.open(path(name), OpenMode::ReadOnly), FileStatus::Ok);
            std::size_t next = 0;  // the expected word the next live record must be
            for (std::int64_t r = 1; r <= data.count(); ++r) {
                WordRecord record;
                const FileStatus s = data.read(r, record);
                const bool inside = record.commentcount == 0 ||
                                    (record.commentstart >= 1 && record.commentcount <= MaxCommentLines &&
                                     record.commentstart + record.commentcount - 1 <= commentlines);
                EXPECT_TRUE(inside) << name << " record " << r << " points outside comment.dat";
                if (record.isdeleted()) {
                    ++orphans;
                    continue;
                }
                const bool known = next < expected.size();
                EXPECT_TRUE(known) << name << " record " << r << " is a live word that was never stored";
                if (!known) {
                    ++lost;
                    continue;
                }
                const StoredWord& want = expected[next++];
                const auto count = static_cast<std::int16_t>(want.comments.size());
                const bool whole = s == FileStatus::Ok && record.wordtext() == want.word &&
                                   record.commentcount == count && (count > 0 || record.commentstart == 0);
                EXPECT_TRUE(whole) << name << " record " << r << " should be " << want.word;
                if (!whole) {
                    ++lost;
                    continue;
                }
                std::vector<CommentRecord> back;
                if (count > 0) {
                    EXPECT_TRUE(anycomments) << want.word;
                    EXPECT_EQ(comments.readlines(record, back), FileStatus::Ok) << want.word;
                }
                for (std::size_t j = 0; j < want.comments.size(); ++j) {
                    const bool same = j < back.size() && back[j].trimmed() == want.comments[j];
                    EXPECT_TRUE(same) << want.word << " line " << j + 1;
                    if (!same) ++lost;
                }
            }
            EXPECT_EQ(next, expected.size()) << name << ": stored words missing";
            lost += static_cast<int>(expected.size() - next);
        }
    }

    std::int64_t recordsin(int datafile) const {
        return datarecordcount(static_cast<std::int64_t>(readbytes(std::string(datafilename(datafile))).size()));
    }

    void remember(std::int16_t language, int serial, int count) {
        stored[static_cast<std::size_t>(datafileoflanguage(language) - 1)].push_back(
            {"W" + std::to_string(serial), lines(serial, count)});
    }

    ScriptedConsole console;
    IndexCursor cursor;
    std::vector<StoredWord> stored[2];  // by data file
    int lost = 0;                       // words and comment lines found wrong
    int orphans = 0;                    // deleted records left by cut-off appends
};

TEST_F(AppendFaults, EveryWriteFailingLosesNothingAndIsReported) {
    int serial = 0;
    // Each group of faults starts from a few words stored in both files.
    auto fresh = [&] {
        writebytes("numerika.dat", Bytes{});
        writebytes("numcalls.dat", Bytes{});
        std::filesystem::remove(path("comment.dat"));
        stored[0].clear();
        stored[1].clear();
        for (const auto& [language, count] : {std::pair<std::int16_t, int>{1, 2}, {2, 0}, {3, 5}, {2, 1}}) {
            ASSERT_EQ(append(language, ++serial, count).status, FileStatus::Ok);
            remember(language, serial, count);
        }
        expectstored("before the faults");
    };

    // The ways a write can go wrong: it fails, the disk fills up in the
    // middle of it, each alone or with the disk staying full; or the
    // process ends before it (a kill) or in the middle of it (a power cut),
    // which leaves a torn record or line that nothing cuts off again.
    struct Variant {
        WriteFault kind;
        bool sticky;
        const char* name;
    };
    const Variant variants[] = {
        {WriteFault::Fail, false, "failed"},       {WriteFault::Fail, true, "failed for good"},
        {WriteFault::Short, false, "short"},       {WriteFault::Short, true, "short for good"},
        {WriteFault::End, false, "killed before"}, {WriteFault::ShortThenEnd, false, "power cut in"},
    };
    int faultpoints = 0;
    int leftover = 0;  // deleted records the groups leave
    for (const std::int16_t language : {LanguageCode::Hebrew, LanguageCode::Enochian, LanguageCode::Greek}) {
        const int file = datafileoflanguage(language);
        for (int count = 0; count <= MaxCommentLines; ++count) {
            // Each comment line, the word record appended marked for
            // deletion, and the same record rewritten unmarked.
            const int writes = count + 2;
            for (const Variant& v : variants) {
                fresh();
                // A record torn at half its length counts when the file
                // held an odd number of records (x.5 rounds to even), so
                // every fault is tried after an even and an odd count.
                for (const int parity : {0, 1}) {
                    for (int n = 1; n <= writes; ++n) {
                        if (recordsin(file) % 2 != parity) {
                            ASSERT_EQ(append(language, ++serial, 0).status, FileStatus::Ok);
                            remember(language, serial, 0);
                        }
                        const std::string when = "language " + std::to_string(language) + ", " +
                                                 std::to_string(count) + " lines, " + v.name + " write " +
                                                 std::to_string(n) + " after " + std::to_string(recordsin(file)) +
                                                 " records";
                        ++serial;
                        if (v.kind == WriteFault::Fail || v.kind == WriteFault::Short) {
                            FaultAtWrite fault(n, v.kind, v.sticky);
                            const AppendResult a = append(language, serial, count);
                            EXPECT_NE(a.status, FileStatus::Ok) << when;
                            EXPECT_TRUE(fault.hit()) << when;
                        } else {
                            EXPECT_EQ(appendinchild(language, serial, count, n, v.kind), FaultExitStatus) << when;
                        }
                        ++faultpoints;
                        expectstored("after the fault at " + when);
                        // The same word again, with the disk back: stored whole.
                        ASSERT_EQ(append(language, serial, count).status, FileStatus::Ok) << when;
                        remember(language, serial, count);
                        expectstored("after the retry of " + when);
                    }
                }
                leftover += orphans;
            }
        }
    }
    EXPECT_EQ(faultpoints, 3 * 6 * 2 * (2 + 3 + 4 + 5 + 6 + 7));
    EXPECT_EQ(lost, 0);
    std::printf("[ fault sweep ] appendrecord: %d fault points tried, %d words or comment lines lost, "
                "%d deleted records left for the pack\n",
                faultpoints, lost, leftover);
}

TEST_F(AppendFaults, AFullDataFileIsRefusedBeforeAnyCommentLineIsWritten) {
    // 32767 records: the next word has no record number, and its comment
    // lines must not be left behind in "comment.dat" on every attempt.
    const auto one = entry(1, 1).encode();
    Bytes full;
    full.reserve(84u * MaxWordRecords);
    for (int r = 0; r < MaxWordRecords; ++r) full.insert(full.end(), one.begin(), one.end());
    writebytes("numerika.dat", full);
    const AppendResult a = append(1, 2, 3);
    EXPECT_EQ(a.status, FileStatus::TooManyRecords);
    EXPECT_FALSE(exists("comment.dat") && !readbytes("comment.dat").empty());
    EXPECT_EQ(readbytes("numerika.dat").size(), full.size());
}

}  // namespace
}  // namespace numerika
