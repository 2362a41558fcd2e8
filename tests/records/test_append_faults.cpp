// appendrecord under write faults: every write of an append with 0..5
// comment lines is made to fail, alone or with every write after it (what a
// crash at that point leaves behind). After each fault the words stored
// before must be whole with their own lines, no word may point outside
// "comment.dat", the failure must be reported, and a retry must store the word.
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

    // Both data files hold exactly the expected words, whole, each with its
    // own comment lines, and every pointer lies inside "comment.dat". Each
    // word or line found wrong counts in lost.
    void expectstored(const std::string& when) {
        SCOPED_TRACE(when);
        const auto commentlines = static_cast<std::int64_t>(readbytes("comment.dat").size() / 76);
        for (int datafile : {1, 2}) {
            const auto& expected = stored[static_cast<std::size_t>(datafile - 1)];
            const std::string name(datafilename(datafile));
            const std::size_t bytes = readbytes(name).size();
            EXPECT_EQ(bytes, 84 * expected.size()) << name << " holds a word too many or too few";
            if (bytes != 84 * expected.size()) ++lost;
            DataFile data;
            ASSERT_EQ(data.open(path(name), OpenMode::ReadOnly), FileStatus::Ok);
            for (std::size_t r = 0; r < expected.size(); ++r) {
                WordRecord record;
                const FileStatus s = data.read(static_cast<std::int64_t>(r + 1), record);
                const auto count = static_cast<std::int16_t>(expected[r].comments.size());
                const bool whole = s == FileStatus::Ok && record.wordtext() == expected[r].word &&
                                   record.commentcount == count && (count > 0 || record.commentstart == 0);
                EXPECT_TRUE(whole) << name << " record " << r + 1 << " should be " << expected[r].word;
                if (!whole) {
                    ++lost;
                    continue;
                }
                if (count == 0) continue;
                const bool inside = record.commentstart >= 1 && record.commentstart + count - 1 <= commentlines;
                EXPECT_TRUE(inside) << expected[r].word << " points outside comment.dat";
                std::vector<CommentRecord> back;
                EXPECT_EQ(readwordcomments(path("comment.dat"), record, back), FileStatus::Ok) << expected[r].word;
                for (std::size_t j = 0; j < expected[r].comments.size(); ++j) {
                    const bool same = j < back.size() && back[j].trimmed() == expected[r].comments[j];
                    EXPECT_TRUE(same) << expected[r].word << " line " << j + 1;
                    if (!same) ++lost;
                }
            }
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
            const int writes = count + 1;  // each comment line and the word record
            for (const bool sticky : {false, true}) {
                for (int n = 1; n <= writes; ++n) {
                    const std::string when = "language " + std::to_string(language) + ", " + std::to_string(count) +
                                             " lines, write " + std::to_string(n) + (sticky ? " and later" : "");
                    ++serial;
                    {
                        FailNthWrite fault(n, sticky);
                        const AppendResult a = append(language, serial, count);
                        EXPECT_NE(a.status, FileStatus::Ok) << when;
                        EXPECT_GE(fault.writesseen(), n) << when;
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
    EXPECT_EQ(faultpoints, 3 * 2 * (1 + 2 + 3 + 4 + 5 + 6));
    EXPECT_EQ(lost, 0);
    std::printf("[ fault sweep ] appendrecord: %d fault points tried, %d words or comment lines lost\n", faultpoints,
                lost);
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
