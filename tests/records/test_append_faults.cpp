// appendrecord under write faults: every write of an append with 0..5
// comment lines is made to fail, or to come out short (the disk fills up in
// the middle of it), alone or with every write after it. appendrecord makes
// no write after a failed one, so the files after a fault at write n are
// those that a kill or a power cut at write n leaves behind. After each
// fault the words stored before must be whole with their own lines, no word
// may point outside "comment.dat", the failure must be reported, and a
// retry must store the word.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "platform/FaultInjection.h"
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

    // The live (unmarked) records of both data files are exactly the
    // expected words, in order, whole, each with its own comment lines;
    // records marked for deletion are what a cut-off append leaves (counted
    // in orphans). No record of either kind points outside "comment.dat".
    // Each word or line found wrong counts in lost.
    void expectstored(const std::string& when) {
        SCOPED_TRACE(when);
        const auto commentlines = static_cast<std::int64_t>(readbytes("comment.dat").size() / 76);
        orphans = 0;
        for (int datafile : {1, 2}) {
            const auto& expected = stored[static_cast<std::size_t>(datafile - 1)];
            const std::string name(datafilename(datafile));
            DataFile data;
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
                EXPECT_EQ(readwordcomments(path("comment.dat"), record, back), FileStatus::Ok) << want.word;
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
    // A few words stored before the faults begin, in both files.
    for (const auto& [language, count] : {std::pair<std::int16_t, int>{1, 2}, {2, 0}, {3, 5}, {2, 1}}) {
        ASSERT_EQ(append(language, ++serial, count).status, FileStatus::Ok);
        remember(language, serial, count);
    }
    expectstored("before the faults");

    int faultpoints = 0;
    for (const std::int16_t language : {LanguageCode::Hebrew, LanguageCode::Enochian, LanguageCode::Greek}) {
        for (int count = 0; count <= MaxCommentLines; ++count) {
            // Each comment line, the word record appended marked for
            // deletion, and the same record rewritten unmarked.
            const int writes = count + 2;
            for (const WriteFault kind : {WriteFault::Fail, WriteFault::Short})
            for (const bool sticky : {false, true}) {
                for (int n = 1; n <= writes; ++n) {
                    const std::string when = "language " + std::to_string(language) + ", " + std::to_string(count) +
                                             " lines, " + (kind == WriteFault::Short ? "short " : "failed ") +
                                             "write " + std::to_string(n) + (sticky ? " and later" : "");
                    ++serial;
                    {
                        FaultAtWrite fault(n, kind, sticky);
                        const AppendResult a = append(language, serial, count);
                        EXPECT_NE(a.status, FileStatus::Ok) << when;
                        EXPECT_TRUE(fault.hit()) << when;
                    }
                    ++faultpoints;
                    expectstored("after the fault at " + when);
                    // The same word again, with the disk back: stored whole.
                    ASSERT_EQ(append(language, serial, count).status, FileStatus::Ok) << when;
                    remember(language, serial, count);
                    expectstored("after the retry of " + when);
                }
            }
        }
    }
    EXPECT_EQ(faultpoints, 3 * 2 * 2 * (2 + 3 + 4 + 5 + 6 + 7));
    EXPECT_EQ(lost, 0);
    std::printf("[ fault sweep ] appendrecord: %d fault points tried, %d words or comment lines lost, "
                "%d deleted records left for the pack\n",
                faultpoints, lost, orphans);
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
