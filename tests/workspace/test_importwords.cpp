// importwords as the lexicon import uses it: comment text cut into stored
// lines as the Analyse screen cuts it, the lines written first and pointed
// to by their words, and rows left out by their location or their word.
#include <gtest/gtest.h>

#include "common/TempDirTest.h"
#include "records/CommentFile.h"
#include "platform/faults/FaultInjection.h"
#include "records/DataFiles.h"
#include "workspace/ImportWords.h"

namespace numerika::test {
namespace {

// Checks the path of imported comments and words into the data files. wrapcommenttext cuts free
// text into lines that fit a 76-byte comment record. importwords then checks the rows, appends
// their comment lines to comment.dat and stores words that point to those lines by record number.
// Hebrew and Greek rows share numerika.dat, while Enochian rows go elsewhere. The later tests hold
// it to all or nothing: a refused row or a failed write leaves no word stored.
TEST(WrapCommentText, LineBreaksStartLinesAndLongLinesWrapAtTheirLastBlank) {
    // With " bbbb cc" added the text has 78 characters. Its last blank within reach is the 76th
    // character, so the first line keeps 75, the blank is dropped and "cc" starts the next.
    const std::string seventy(70, 'a');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one\ntwo\r\n\nfour", {"one", "two", "", "four"}},
        {seventy + " bbbb cc", {seventy + " bbbb", "cc"}},       // the blank within 77 characters
        {std::string(80, 'x'), {std::string(76, 'x'), "xxxx"}},  // no blank: cut hard at 76
        {std::string(76, 'y'), {std::string(76, 'y')}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapcommenttext(c.text), c.lines) << c.text;
}

using ImportWordsTest = TempDirTest;

TEST_F(ImportWordsTest, CommentLinesGoToTheEndOfCommentDatAndTheWordsPointToThem) {
    // 162 bytes are two whole records and 10 stray bytes. New lines start at offset 152, over the
    // stray bytes, so that records stay aligned on multiples of 76.
    writebytes("comment.dat", Bytes(76 * 2 + 10, ' '));  // two lines and a partial one, overwritten
    const std::string dir = dir_.string() + "/";
    const std::vector<ImportRow> rows{
        {"H1", 1, "AB", "father", "H1", {"first", "second"}},
        {"E1", 2, "OL", "to make", "E1", {}},
        {"H2", 3, "LOGOS", "word", "H2", {"third"}},
    };
    const ImportResult r = importwords(dir, rows, {});
    ASSERT_TRUE(r.ok) << r.error;
    // Counted by data file, not by language: the Hebrew and the Greek row make 2 here, the
    // Enochian row counts in added[1].
    EXPECT_EQ(r.added[0], 2);
    EXPECT_EQ(r.added[1], 1);
    // Two old records plus "first", "second" and "third" make five.
    EXPECT_EQ(readbytes("comment.dat").size(), 76u * 5);

    OpenDataFile hebrew;
    ASSERT_EQ(hebrew.open(path("numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    WordRecord ab, logos;
    ASSERT_EQ(hebrew.read(1, ab), FileStatus::Ok);
    ASSERT_EQ(hebrew.read(2, logos), FileStatus::Ok);
    // Meanings are stored in capitals, which is why a later match by word can ignore case.
    EXPECT_EQ(ab.meaningtext(), "FATHER");
    EXPECT_EQ(ab.value1, 3);
    // Greek letter values: 30 + 70 + 3 + 70 + 200 = 373.
    EXPECT_EQ(logos.value1, 373);
    std::vector<CommentRecord> lines;
    ASSERT_EQ(readwordcomments(path("comment.dat"), ab, lines), FileStatus::Ok);
    ASSERT_EQ(lines.size(), 2u);
    // Record numbers count from 1, so the first line after two old records is 3; "third" follows
    // records 3 and 4 and gets 5.
    EXPECT_EQ(ab.commentstart, 3);
    EXPECT_EQ(lines[1].trimmed(), "second");
    ASSERT_EQ(readwordcomments(path("comment.dat"), logos, lines), FileStatus::Ok);
    EXPECT_EQ(logos.commentstart, 5);
    EXPECT_EQ(lines.at(0).trimmed(), "third");
    EXPECT_TRUE(exists("hword.idx") && exists("ewords.idx"));
}

TEST_F(ImportWordsTest, ARerunAddsNothingTwice) {
    const std::string dir = dir_.string() + "/";
    const std::vector<ImportRow> rows{{"H430", 1, "ALHIM", "God", "H430", {}}, {"H1", 1, "AB", "father", "H1", {}}};
    ASSERT_TRUE(importwords(dir, rows, {}).ok);
    const Bytes before = readbytes("numerika.dat");

    // Both rows carry locations already stored, so both are skipped and the file stays the same
    // byte for byte.
    ImportOptions bylocation;
    bylocation.skipsamelocation = true;
    const ImportResult again = importwords(dir, rows, bylocation);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(readbytes("numerika.dat"), before);

    // The locations x, y and z are new, so here only language, word and meaning can cause a skip.
    ImportOptions byword;
    byword.skipexisting = true;
    const ImportResult words =
        importwords(dir, {{"x", 1, "AB", "FATHER", "", {}}, {"y", 1, "AB", "father", "", {}}, {"z", 3, "AB", "father", "", {}}},
                    byword);
    ASSERT_TRUE(words.ok);
    EXPECT_EQ(words.skipped, 2);  // the Greek AB is another word
    EXPECT_EQ(words.added[0], 1);
}

TEST_F(ImportWordsTest, ARefusedRowStopsEverything) {
    const std::string dir = dir_.string() + "/";
    // Row a:2 is good but is not stored either. Row a:3 breaks three rules and gets a message for
    // each; its six comment lines count although they are empty.
    const ImportResult r = importwords(
        dir, {{"a:2", 1, "AB", "", "", {}}, {"a:3", 4, "AB", std::string(31, 'M'), "", {"", "", "", "", "", ""}}}, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.refusals, (std::vector<std::string>{"a:3: language 4 is none of 1 Hebrew, 2 Enochian, 3 Greek",
                                                    "a:3: meaning of 31 characters, more than 30",
                                                    "a:3: comment of 6 lines, more than 5"}));
    EXPECT_FALSE(exists("numerika.dat"));
    EXPECT_FALSE(exists("comment.dat"));
}

TEST_F(ImportWordsTest, WhenTheSecondFileCannotBeWrittenNothingIsStoredAndCommentDatIsCutBack) {
    const std::string dir = dir_.string() + "/";
    writebytes("comment.dat", Bytes(76 * 2, 'c'));
    // Returning true makes the write fail. Just the Enochian file is hit, so the failure comes
    // after the comment lines, and the numerika.dat side, have been dealt with.
    setwritefaulthook([](const std::string& path, std::int64_t, std::size_t) {
        return path.find("numcalls") != std::string::npos;
    });
    const ImportResult r =
        importwords(dir, {{"a:2", 1, "AB", "father", "", {"a line"}}, {"a:3", 2, "OL", "to make", "", {"two"}}}, {});
    // The hook outlives the call, so it is cleared before the checks; an ASSERT that returned
    // early would otherwise leave it set for later tests.
    clearwritefaulthook();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.added[0] + r.added[1], 0);
    EXPECT_EQ(r.error, "Cannot write " + dir + "numcalls.new; nothing was written.");
    EXPECT_FALSE(exists("numerika.dat"));
    EXPECT_FALSE(exists("numerika.new"));
    EXPECT_FALSE(exists("numcalls.new"));
    EXPECT_FALSE(exists("numpack.pnd"));
    // Comment lines are written before the words, so undoing the import means cutting the file
    // back to its former 152 bytes.
    EXPECT_EQ(readbytes("comment.dat"), Bytes(76 * 2, 'c'));
}

}  // namespace
}  // namespace numerika::test
