// Data files and the comment file: rounded record counts of partial files,
// appends, the disk prompt, opendatafile's errors, appendrecord's bytes and
// damaged comment pointers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <cstring>

#include "RecordsFixture.h"
#include "platform/faults/FaultInjection.h"
#include "platform/Keys.h"
#include "platform/ScriptedConsole.h"
#include "records/AppendRecord.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/DiskPrompt.h"
#include "records/IndexCursor.h"

namespace numerika {
namespace {

using test::Bytes;

class DataFiles : public test::TempDirTest {
protected:
    ScriptedConsole console;
    IndexCursor cursor;
};

// Each number differs from the others, so swapped fields show up when encoded bytes are compared.
// The tests that check stored comment fields set them in their own expected record.
WordRecord word(std::int16_t language, const char* text) {
    WordRecord r;
    r.language = language;
    r.setword(text);
    r.setmeaning("meaning");
    r.setlocation("loc");
    r.value1 = 11;
    r.value2 = 22;
    r.value3 = 33;
    r.value4 = 44;
    r.commentstart = 999;  // never taken over from the record being entered
    r.commentcount = 9;
    return r;
}

// The count is the length divided by 84, rounded to the nearest whole number, with an exact half
// going to the even neighbour. So 41 and 42 bytes give 0 records and 43 bytes give 1.
TEST(RecordCount, RoundsHalfToEven) {
    struct Case {
        std::int64_t bytes;
        std::int64_t count;
    };
    const Case cases[] = {
        {0, 0},           {84, 1},          {84 * 3 + 20, 3}, {84 * 3 + 50, 4},
        {84 * 3 + 42, 4},  // 3.5 goes to 4
        {84 * 2 + 42, 2},  // 2.5 goes to 2
        {41, 0},          {42, 0},          {43, 1},          {84 * 32767, 32767},
    };
    for (const auto& c : cases) EXPECT_EQ(datarecordcount(c.bytes), c.count) << c.bytes;
}

TEST_F(DataFiles, OpendatafileCountsAPartialTrailingRecord) {
    // 20 extra bytes are under half a record and are ignored; 50 are over half, so the count
    // becomes 4 although the fourth record is not whole.
    for (const auto& [extra, count] : {std::pair{0, 3}, {20, 3}, {50, 4}}) {
        Bytes bytes = test::datafilebytes(3);
        bytes.insert(bytes.end(), static_cast<std::size_t>(extra), 'Z');
        writebytes("numerika.dat", bytes);
        ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
        EXPECT_EQ(cursor.datafile, 1);
        EXPECT_EQ(cursor.count, count) << extra;
    }
}

TEST_F(DataFiles, PartialRecordReadsBlankTextAndZeroNumbers) {
    Bytes bytes = test::datafilebytes(4);
    // 302 bytes round to 4 records, so record 4 can be asked for although only its first 50 bytes
    // exist.
    bytes.resize(84 * 3 + 50);  // word and 20 bytes of meaning of record 4 remain
    writebytes("numerika.dat", bytes);
    ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
    WordRecord r;
    // PartialRecord still fills the record: a field that lies wholly in the file keeps its value,
    // a text field cut in the middle reads as all blanks, and the numbers past the end read as 0.
    EXPECT_EQ(readrecord(cursor, 4, r), FileStatus::PartialRecord);
    EXPECT_EQ(r.wordtext(), "W4");
    EXPECT_EQ(r.meaning, blankfield<30>());
    EXPECT_EQ(r.language, 0);
    EXPECT_EQ(r.value1, 0);
    EXPECT_EQ(r.commentstart, 0);
    EXPECT_EQ(r.commentcount, 0);
    EXPECT_EQ(readrecord(cursor, 3, r), FileStatus::Ok);
    EXPECT_EQ(r.value1, 3);
    // With a count of 4 the valid numbers are 1 to 4. The refused read also resets r, which still
    // held record 3, so a caller can't mistake old data for the record it asked for.
    for (const std::int64_t bad : {0, -1, 5, 40000}) {
        EXPECT_EQ(readrecord(cursor, bad, r), FileStatus::NoSuchRecord) << bad;
        EXPECT_EQ(r, WordRecord{});
    }
}

// The new record goes to the rounded count plus one, not to the end of the bytes. With 20 extra
// bytes it becomes record 4 at offset 252 and covers them; with 50 the torn record counts as the
// fourth, so the new one is number 5 at offset 336.
TEST_F(DataFiles, AppendOverwritesAPartialRecordThatDidNotCount) {
    struct Case {
        int extra;
        std::int64_t newnumber;
        std::size_t newlength;
    };
    for (const Case c : {Case{0, 1, 84}, Case{20, 4, 84 * 4}, Case{50, 5, 84 * 5}}) {
        Bytes bytes = c.extra == 0 ? Bytes{} : test::datafilebytes(3);
        bytes.insert(bytes.end(), static_cast<std::size_t>(c.extra), 'Z');
        writebytes("numerika.dat", bytes);
        OpenDataFile f;
        ASSERT_EQ(f.open(path("numerika.dat"), OpenMode::ReadWrite), FileStatus::Ok);
        std::int64_t number = 0;
        const WordRecord r = word(1, "NEW");
        ASSERT_EQ(f.append(r, number), FileStatus::Ok);
        EXPECT_EQ(number, c.newnumber) << c.extra;
        f.close();
        const Bytes after = readbytes("numerika.dat");
        ASSERT_EQ(after.size(), c.newlength) << c.extra;
        const auto enc = r.encode();
        // Only the last 84 bytes are compared, since the new record must be the last thing in the
        // file.
        EXPECT_TRUE(std::equal(enc.begin(), enc.end(), after.end() - 84)) << c.extra;
    }
}

TEST_F(DataFiles, WritesOnlyInsideTheFileExceptWhenAppending) {
    writebytes("numcalls.dat", test::datafilebytes(2));
    ASSERT_EQ(opendatafile(console, settings(), cursor, 2), FileStatus::Ok);
    const WordRecord r = word(2, "X");
    EXPECT_EQ(writerecord(cursor, 2, r), FileStatus::Ok);
    // The file holds two records, so 3 is the first number past the end; writerecord must not grow
    // the file even by one.
    for (const std::int64_t bad : {0, -3, 3, 100})
        EXPECT_EQ(writerecord(cursor, bad, r), FileStatus::NoSuchRecord) << bad;
    cursor.closeall();
    Bytes expected = test::datafilebytes(1);
    const auto enc = r.encode();
    expected.insert(expected.end(), enc.begin(), enc.end());
    // Comparing the whole file shows both that record 1 was left alone and that the refused writes
    // added nothing.
    EXPECT_EQ(readbytes("numcalls.dat"), expected);
}

TEST_F(DataFiles, OpendatafileRefusesABadNumber) {
    writebytes("numerika.dat", test::datafilebytes(1));
    // A valid file is opened first so that the last check can show the bad number closing it.
    ASSERT_EQ(opendatafile(console, settings(), cursor, 1), FileStatus::Ok);
    // The error message is printed at the current screen position, so the test picks one where it
    // can look for it.
    console.locate(5, 10);
    EXPECT_EQ(opendatafile(console, settings(), cursor, 3), FileStatus::BadFileNumber);
    EXPECT_EQ(console.text(5, 10, 48), "Error: opendatafile -- bad file number.");
    ASSERT_EQ(console.pauses().size(), 1u);
    EXPECT_EQ(console.pauses()[0], 2.0);
    EXPECT_FALSE(cursor.dataopen());  // the one open before is closed too
}

// Rows 22-24 are first filled with '#'; the prompt blanks columns 2..79.
std::string promptrow(const std::string& text) {
    // The text may be at most 78 characters: the subtraction is unsigned and would wrap round for
    // a longer one.
    return "#" + text + std::string(78 - text.size(), ' ') + "#";
}

TEST_F(DataFiles, DiskPromptHoldsUntilTheFileExists) {
    int prompts = 0;
    // The check steps run in turn with the scripted keys, so each sees the screen as it stands
    // when the prompt waits for input.
    console.check([&](ScriptedConsole& c) {
        ++prompts;
        EXPECT_EQ(c.row(22), promptrow(" Put disk with numcalls.dat in drive B:"));
        EXPECT_EQ(c.row(23), promptrow(" Press <Enter> to continue:? "));
        EXPECT_EQ(c.row(24), promptrow(""));
    });
    // What is typed before Enter has no effect; Enter only makes the program look for the file
    // again.
    console.type("no").key(key::Enter);  // the file is still missing: asked again
    console.check([&](ScriptedConsole& c) {
        ++prompts;
        EXPECT_EQ(c.row(23), promptrow(" Press <Enter> to continue:? "));  // "no" is gone
        // The file has to appear before the Enter that follows, because that key starts the next
        // look for it. Created any later, it would lead to a third prompt with no keys left to
        // answer it.
        writebytes("numcalls.dat", test::datafilebytes(2));
    });
    console.key(key::Enter);
    for (int r = 22; r <= 24; ++r) console.printat(r, 1, std::string(80, '#'));
    ASSERT_EQ(opendatafile(console, settings(), cursor, 2), FileStatus::Ok);
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(cursor.count, 2);
    // No scripted key may be left over, which would mean the prompt ended too early.
    EXPECT_TRUE(console.scriptdone());
}

// A directory, pipe or device by a data file's name is there, so there is
// no disk to ask for: the open says what the name is, at once.
TEST_F(DataFiles, ANameThatIsNotAnOrdinaryFileIsReportedWithoutThePrompt) {
    std::filesystem::create_directory(path("numerika.dat"));
    // A plain read-only open of a pipe with no writer waits for one, so the kind of file has to be
    // found out without such an open, or this test would hang.
    ASSERT_EQ(::mkfifo(path("numcalls.dat").c_str(), 0644), 0);
    // Show has to behave like Skip here: the script is empty, so a prompt would throw.
    for (const DiskPrompt prompt : {DiskPrompt::Show, DiskPrompt::Skip})
        for (const int n : {1, 2})
            EXPECT_EQ(opendatafile(console, settings(), cursor, n, prompt), FileStatus::NotOrdinary) << n;
    EXPECT_FALSE(cursor.dataopen());
    EXPECT_NE(statusmessage(FileStatus::NotOrdinary).find("not an ordinary file"), std::string_view::npos);
    IndexFile index;
    EXPECT_EQ(index.open(path("numcalls.dat")), FileStatus::NotOrdinary);
}

TEST_F(DataFiles, WithoutThePromptAMissingFileIsReported) {
    // An empty script: any prompt would throw ScriptExhausted.
    EXPECT_EQ(opendatafile(console, settings(), cursor, 1, DiskPrompt::Skip), FileStatus::Missing);
    EXPECT_FALSE(cursor.dataopen());
    // An empty file is a valid data file with no records, unlike a missing one.
    writebytes("numerika.dat", Bytes{});
    EXPECT_EQ(opendatafile(console, settings(), cursor, 1, DiskPrompt::Skip), FileStatus::Ok);
    EXPECT_EQ(cursor.count, 0);
    // Opened read-only: only writerecord and appendrecord open it to write.
    std::int64_t n = 0;
    EXPECT_EQ(cursor.data().append(WordRecord{}, n), FileStatus::WriteFailed);
    // The count is 0, so record 1 is refused by its number before read-only access matters.
    EXPECT_EQ(writerecord(cursor, 1, WordRecord{}), FileStatus::NoSuchRecord);
    EXPECT_TRUE(readbytes("numerika.dat").empty());
}

TEST_F(DataFiles, AppendrecordStoresTheWordWithItsComments) {
    writebytes("numerika.dat", Bytes{});
    writebytes("numcalls.dat", test::datafilebytes(2));
    // The second line is longer than the 76 characters a comment line holds, to show that it is
    // cut. The third is left out by the first append, which asks for 2 lines.
    const std::vector<std::string> lines{"first", std::string(80, 'x'), "third"};

    // Greek, with comments, into an empty comment file: commentstart 1.
    AppendResult a = appendrecord(console, settings(), cursor, word(3, "LOGOS"), lines, 2);
    ASSERT_EQ(a.status, FileStatus::Ok);
    EXPECT_EQ(a.recordnumber, 1);
    EXPECT_EQ(a.commentstart, 1);
    // The start and count given in the entered record, 999 and 9, must be replaced by the place
    // where the lines really went.
    WordRecord expected = word(3, "LOGOS");
    expected.commentstart = 1;
    expected.commentcount = 2;
    const auto enc = expected.encode();
    EXPECT_EQ(readbytes("numerika.dat"), Bytes(enc.begin(), enc.end()));
    const std::string comments = "first" + std::string(71, ' ') + std::string(76, 'x');
    EXPECT_EQ(readbytes("comment.dat"), Bytes(comments.begin(), comments.end()));
    EXPECT_FALSE(cursor.dataopen());  // all files closed
    // The file number and count outlive the closing, and the count already includes the new word.
    EXPECT_EQ(cursor.datafile, 1);
    EXPECT_EQ(cursor.count, 1);

    // Enochian, more lines asked for than given: they go after the others.
    a = appendrecord(console, settings(), cursor, word(2, "MADRIAX"), lines, 7);
    ASSERT_EQ(a.status, FileStatus::Ok);
    EXPECT_EQ(a.recordnumber, 3);
    EXPECT_EQ(a.commentstart, 3);
    EXPECT_EQ(a.commentcount, 3);
    EXPECT_EQ(readbytes("numcalls.dat").size(), 84u * 3);
    EXPECT_EQ(readbytes("comment.dat").size(), 76u * 5);
    std::vector<CommentRecord> back;
    WordRecord stored = word(2, "MADRIAX");
    stored.commentstart = 3;
    stored.commentcount = 3;
    EXPECT_EQ(readwordcomments(path("comment.dat"), stored, back), FileStatus::Ok);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].trimmed(), "third");
}

TEST_F(DataFiles, AppendrecordWithoutCommentsNeverCreatesTheCommentFile) {
    writebytes("numerika.dat", test::datafilebytes(1));
    for (const std::int16_t language : {std::int16_t{1}, std::int16_t{0}}) {  // 0 goes to file 1
        const AppendResult a =
            appendrecord(console, settings(), cursor, word(language, "ABA"), {}, 0);
        ASSERT_EQ(a.status, FileStatus::Ok);
        EXPECT_EQ(a.commentstart, 0);
        EXPECT_EQ(a.commentcount, 0);
    }
    // With no lines to store, the comment file isn't even opened for creating, and the word gets 0
    // for both start and count.
    EXPECT_FALSE(exists("comment.dat"));
    const Bytes data = readbytes("numerika.dat");
    ASSERT_EQ(data.size(), 84u * 3);
    // Offset 168 is two records of 84 bytes, so this decodes the third record, the one appended
    // with language 0.
    const auto last = WordRecord::decode(std::span<const std::uint8_t, 84>(data.data() + 168, 84));
    EXPECT_EQ(last.commentstart, 0);
    EXPECT_EQ(last.commentcount, 0);
}

TEST_F(DataFiles, EmptyDataPathMeansTheCurrentDirectory) {
    const auto here = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back straight after the
    // append, before any check.
    std::filesystem::current_path(dir_);
    writebytes("numcalls.dat", Bytes{});
    const std::vector<std::string> lines{"c"};
    const AppendResult a =
        appendrecord(console, Settings{"A:", "B:", "", ""}, cursor, word(2, "OL"), lines, 1);
    std::filesystem::current_path(here);
    EXPECT_EQ(a.status, FileStatus::Ok);
    EXPECT_EQ(readbytes("numcalls.dat").size(), 84u);
    EXPECT_EQ(readbytes("comment.dat").size(), 76u);
}

TEST_F(DataFiles, AFailedCommentWriteIsReported) {
    writebytes("numerika.dat", Bytes{});
    const std::vector<std::string> lines{"a", "b"};
    FailNthWrite fault(2);  // the comment lines are writes 1 and 2, before the word record
    const AppendResult a = appendrecord(console, settings(), cursor, word(1, "MLK"), lines, 2);
    EXPECT_EQ(a.status, FileStatus::WriteFailed);
    // The failure path must close the files as well, not only the successful one.
    EXPECT_FALSE(cursor.dataopen());
}

TEST_F(DataFiles, CommentPointersPastTheEndAreReportedNotRead) {
    std::string text;
    for (const char* l : {"one", "two", "three"}) text += l + std::string(76 - std::strlen(l), ' ');
    text += "part";  // a partial fourth line
    writetext("comment.dat", text);
    // The field lines is the number of lines handed back, which can be above 0 even when the
    // status is an error.
    struct Case {
        std::int32_t start;
        std::int16_t count;
        FileStatus status;
        std::size_t lines;
    };
    const Case cases[] = {
        {1, 3, FileStatus::Ok, 3},
        {0, 0, FileStatus::Ok, 0},
        {77, 0, FileStatus::Ok, 0},  // no comments: the pointer is not looked at
        {3, 2, FileStatus::PartialRecord, 2},
        {3, 3, FileStatus::CommentsPastEnd, 2},
        {100, 1, FileStatus::CommentsPastEnd, 0},
        {0, 2, FileStatus::CommentsPastEnd, 0},
        {-5, 1, FileStatus::CommentsPastEnd, 0},
        {1, -1, FileStatus::BadCommentCount, 0},
        {1, 300, FileStatus::CommentsPastEnd, 4},  // capped at five lines, the fifth missing
        {2147483647, 5, FileStatus::CommentsPastEnd, 0},
    };
    for (const auto& c : cases) {
        WordRecord r;
        r.commentstart = c.start;
        r.commentcount = c.count;
        std::vector<CommentRecord> lines;
        EXPECT_EQ(readwordcomments(path("comment.dat"), r, lines), c.status)
            << c.start << "," << c.count;
        EXPECT_EQ(lines.size(), c.lines) << c.start << "," << c.count;
    }
    WordRecord r;
    r.commentstart = 4;
    r.commentcount = 1;
    std::vector<CommentRecord> lines;
    // A partial line is still returned, filled up with blanks to 76 characters.
    ASSERT_EQ(readwordcomments(path("comment.dat"), r, lines), FileStatus::PartialRecord);
    EXPECT_EQ(std::string(lines[0].text.begin(), lines[0].text.end()), "part" + std::string(72, ' '));
    // A word that has comments but no comment file to find them in is reported like a pointer past
    // the end.
    EXPECT_EQ(readwordcomments(path("none.dat"), r, lines), FileStatus::CommentsPastEnd);
}

TEST_F(DataFiles, NewCommentsStartAfterTheWholeLines) {
    // 182 bytes hold two whole lines and 30 bytes of a third, so the next start is 3 and the torn
    // line is written over.
    for (const auto& [length, start] : {std::pair{0, 1}, {76, 2}, {76 * 2 + 30, 3}}) {
        writebytes("comment.dat", Bytes(static_cast<std::size_t>(length), 'c'));
        CommentFile f;
        ASSERT_EQ(f.open(path("comment.dat"), OpenMode::ReadWriteCreate), FileStatus::Ok);
        EXPECT_EQ(f.nextstart(), start) << length;
        // Starting one line further would leave a gap, so it is refused; the size check below
        // shows that nothing was added by it.
        EXPECT_EQ(f.write(start + 1, CommentRecord{}), FileStatus::CommentsPastEnd);
        EXPECT_EQ(f.write(start, CommentRecord{}), FileStatus::Ok);
        f.close();
        EXPECT_EQ(readbytes("comment.dat").size(), 76u * static_cast<std::size_t>(start));
    }
}

}  // namespace
}  // namespace numerika
