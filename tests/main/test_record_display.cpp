// The record display on the scripted console over fixture files: the
// layouts by language, browsing to both ends, delete and recover with the
// bytes they leave, and the unreadable entry.
#include <gtest/gtest.h>

#include "main/recorddisplay.h"
#include "search/KeySearch.h"
#include "platform/faults/FaultInjection.h"
#include "records/IndexCursor.h"
#include "search/screenfixture.h"

namespace numerika {
namespace {

using test::makeword;

// Each test works in a fixed order: write the files, open an index on an entry, call showrecord,
// script the keys, then call recordmenu, which plays them. The fixture and the display share one
// block, so a cursor or flag set here is what the display sees.
class RecordDisplayTest : public test::SearchScreenTest {
protected:
    // Opens standard index n over these records and reads entry p.
    void openat(int n, const std::vector<WordRecord>& records, int p) {
        // Entries follow the sorted words, not the order of the list: records C, A, B opened at
        // entry 1 give A.
        writeindexed(n, records);
        openindex(n, p);
    }
    // The data file is opened before its index, and the cursor is placed only once both are open.
    // The return type must stay void, because the ASSERT macros need it.
    void openindex(int n, int p) {
        IndexCursor& cur = block.cursor;
        ASSERT_EQ(opendatafile(console, block.settings, cur, standardindex(n)->datafile), FileStatus::Ok);
        ASSERT_EQ(openindexfile(console, block.settings, cur, n), FileStatus::Ok);
        // The count comes from the index, not the data file. With entries 1, 7, 2 over two
        // records, browsing can still reach entry 3.
        setentrycount(cur, EntryCountRule::IndexEntries);
        cur.position = static_cast<std::int16_t>(p);
        // The outcome of the read is not checked here, since one test opens on purpose at an entry
        // with no record behind it.
        positionedread(cur, p);
    }
    // Reads the cursor's buffer. What the file holds is fetched with storedrecord, and the two can
    // differ until a write succeeds.
    std::string word() const { return std::string(block.cursor.record.wordtext()); }

    // Built from the inherited console and block, which exist first because base class members are
    // constructed before this one.
    RecordDisplay display{console, block};
};

// The language number picks the layout: 1 shows a normal and a final value, 3 only the normal one,
// 2 four values over two rows, and an unknown 7 neither a language nor values.
TEST_F(RecordDisplayTest, LayoutsByLanguageWithAndWithoutComments) {
    const std::string c1 = "First line of the comment.";
    const std::string c2 = std::string(76, 'x');
    // Five lines, so that a word with start 1 and count 5 fills rows 15 to 19, the whole comment
    // area.
    writecomments({c1, c2, "third", "fourth", "fifth"});
    const struct {
        int index;
        WordRecord record;
        std::vector<std::string> rows;  // inside of rows 6, 8, 10, 11, 13, 15..19
    } cases[] = {
        {1, makeword("ABA", "father", 1, 4, 0, 0, 0, "gen 1"),
         {placed({{3, "Word: ABA"}, {50, "Language: Hebrew"}}), " Meaning: FATHER",
          " Normal: 4     With final values: 0", "", " Location: GEN 1", " No comments on file.", "", "", "", ""}},
        {1, makeword("LOGOS", "word", 3, 373, 0, 0, 0, "john", 1, 2),
         {placed({{3, "Word: LOGOS"}, {50, "Language: Greek"}}), " Meaning: WORD", " Normal: 373", "",
          " Location: JOHN", " " + c1, " " + c2, "", "", ""}},
        {4, makeword("MADRIAX", "heavens", 2, 1, -2, 3, 32767, "12345678", 1, 5),
         {placed({{3, "Word: MADRIAX"}, {50, "Language: Enochian"}}), " Meaning: HEAVENS",
          " Aurum Solis: 1     Octal:-2", " Greek Equiv.: 3        Hebrew Equiv.: 32767", " Location: 12345678",
          " " + c1, " " + c2, " third", " fourth", " fifth"}},
        {1, makeword("ODD", "", 7), {" Word: ODD", " Meaning:", "", "", " Location:", " No comments on file.", "", "", "", ""}},
    };
    // Paired by position with the strings of each case, so every case must list exactly ten, empty
    // ones included.
    const int rows[] = {6, 8, 10, 11, 13, 15, 16, 17, 18, 19};
    for (const auto& c : cases) {
        // The filler word A sorts before every word under test, which puts the tested record at
        // entry 2.
        openat(c.index, {makeword("A", "", c.record.language), c.record}, 2);
        // The case before left the flag at 1. Clearing it makes showrecord draw the frame again,
        // so no case leans on an earlier screen.
        block.framedrawn = 0;
        display.showrecord();
        EXPECT_EQ(block.framedrawn, 1);
        EXPECT_EQ(console.text(2, 3, 15), "Record #: 2  ") << c.record.wordtext();
        EXPECT_EQ(console.text(2, 40, 77), c.index == 1 ? "Index: Hebrew words.                  "
                                                         : "Index: Enochian words.                ");
        for (std::size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(inside(rows[i]), c.rows[i]) << c.record.wordtext() << " row " << rows[i];
    }
    // Labels of standard indexes are padded with blanks to 31 characters, the length of the label
    // for index 8. The second argument shows only for index 10, as its length, and index 11 has no
    // label.
    EXPECT_EQ(indexlabel(1, 2), "Hebrew words.                  ");
    EXPECT_EQ(indexlabel(8, 2), "Hebrew sound-equivalent values.");
    EXPECT_EQ(indexlabel(10, 3), "Special    Length: 3 ");
    EXPECT_EQ(indexlabel(11, 3), "");
}

TEST_F(RecordDisplayTest, FramesOnlyWhenNotDrawnAndColours) {
    openat(1, {makeword("ABA", "father", 1, 4), makeword("LONGERWORD", "x", 1, 1, 0, 0, 0, "", 0, 0)}, 2);
    display.showrecord();
    // In the PC character set 201 is the upper left and 188 the lower right corner of a double
    // frame. Together the rows give three boxes: 1 to 3, 4 to 20 and 21 to 25.
    for (int r : {1, 4, 21}) EXPECT_EQ(console.cell(r, 1).ch, 201) << r;
    for (int r : {3, 20, 25}) EXPECT_EQ(console.cell(r, 80).ch, 188) << r;
    EXPECT_EQ(console.attrat(1, 1), makeattr(2, 7));
    EXPECT_EQ(console.attrat(6, 3), makeattr(1, 7));
    EXPECT_EQ(console.attrat(12, 40), makeattr(2, 7));  // the cleared body
    // With the frame on the screen only the body and bottom are cleared:
    // a mark on the header row stays, a mark in the body goes.
    console.printat(1, 30, "keep");
    console.printat(9, 30, "gone");
    // The flag stays at 1 from the first display, so this second one takes the path that keeps the
    // frame.
    block.cursor.position = 1;
    positionedread(block.cursor, 1);
    display.showrecord();
    EXPECT_EQ(console.text(1, 30, 33), "keep");
    EXPECT_EQ(inside(9), "");
    // ABA is shorter than the LONGERWORD shown before it, so an uncleared row would leave letters
    // behind.
    EXPECT_EQ(inside(6), placed({{3, "Word: ABA"}, {50, "Language: Hebrew"}}));
    EXPECT_EQ(console.text(2, 3, 15), "Record #: 1  ");
}

TEST_F(RecordDisplayTest, NextAndLastAtBothEnds) {
    openat(1, {makeword("C", "", 1), makeword("A", "", 1), makeword("B", "", 1)}, 1);
    display.showrecord();
    std::vector<std::string> seen;
    // Runs between keys, while the menu is still active, and notes the buffered word with the
    // message as they stand at that moment.
    auto look = [&](ScriptedConsole& c) { seen.push_back(word() + "|" + c.text(24, 3, 24)); };
    console.key('L').check(look).key('N').check(look).key('N').check(look).key('N').check(look).key('F');
    // F leaves the menu with 1, where X and Escape give 0.
    EXPECT_EQ(display.recordmenu(), 1);
    const std::vector<std::string> expected = {"A|First record in index.", "B|", "C|Last record in index.",
                                               "C|Last record in index."};
    // The message area is 22 characters wide here; only the start matters.
    ASSERT_EQ(seen.size(), expected.size());
    // Only the beginning is compared, so for B, which expects no message, just the word is
    // checked.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].substr(0, expected[i].size()), expected[i]) << i;
    EXPECT_EQ(block.cursor.position, 3);
}

TEST_F(RecordDisplayTest, DeleteTwiceThenRecoverTwice) {
    // Exactly 30 characters, the full width of the word field, so whatever a mark pushes out at
    // the end is seen to be lost.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    openat(1, {makeword(full, "m", 1, 5)}, 1);
    display.showrecord();
    std::vector<std::string> stored;
    std::vector<std::string> shown;
    auto look = [&](ScriptedConsole& c) {
        const WordRecord r = storedrecord(1, 1);
        stored.emplace_back(r.word.data(), r.word.size());
        shown.push_back(c.text(24, 3, 79));
    };
    // Seven checks, one after each command, must match the seven expected words below. Both yes
    // and Y count as consent.
    console.key('D').type("yes\r").check(look)   // deleted
        .key('D').type("Y\r").check(look)        // a second mark
        .key('R').check(look)
        .key('R').check(look)
        .key('R').check(look)                    // not deleted any more
        .key('D').type("\r").check(look)         // empty answer: nothing
        .key('D').type("no\r").check(look)
        .key('X');
    EXPECT_EQ(display.recordmenu(), 0);
    // A mark goes in front and shifts the word right, dropping its last character; recovering
    // shifts it back and fills the end with a blank. Two marks cost the final c and d, and two
    // recoveries return 28 letters and two blanks.
    const std::vector<std::string> words = {
        "\x04" + full.substr(0, 29), "\x04\x04" + full.substr(0, 28), "\x04" + full.substr(0, 28) + " ",
        full.substr(0, 28) + "  ",   full.substr(0, 28) + "  ",       full.substr(0, 28) + "  ",
        full.substr(0, 28) + "  "};
    EXPECT_EQ(stored, words);
    // Each message over a blank row.
    EXPECT_EQ(shown[0], "* Record deleted  *  " + std::string(56, ' '));
    EXPECT_EQ(shown[2].substr(0, 21), "* Record recovered * ");
    EXPECT_EQ(shown[4].substr(0, 22), "Not a deleted record. ");
    EXPECT_EQ(shown[5].substr(0, 19), "Delete this record:");
    // The rest of the record is untouched by the marks.
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.meaningtext(), "M");
    EXPECT_EQ(r.value1, 5);
    // Still the size of one record: marks are written over the record in place, and nothing is
    // appended.
    EXPECT_EQ(readbytes("numerika.dat").size(), WordRecordSize);
    // Afterwards the row is blank again.
    EXPECT_EQ(inside(24), "");
}

TEST_F(RecordDisplayTest, AnEntryPastTheDataFileShowsNoFieldsAndChangesNothing) {
    writedata(1, {makeword("A", "", 1), makeword("B", "", 1)});
    // Entry 2 points at record 7 of a file with two records, between two entries that are good.
    writeindex(1, {1, 7, 2});
    openindex(1, 2);
    display.showrecord();
    EXPECT_EQ(inside(6), " Index entry 2 has no record to show.");
    EXPECT_EQ(inside(8), " " + std::string(statusmessage(FileStatus::BadIndexEntry)));
    EXPECT_EQ(inside(13), "");
    const test::Bytes before = readbytes("numerika.dat");
    std::string refused;
    // No answer is scripted after D, because the refusal comes before any question. N then moves
    // on to entry 3, which is record 2, the word B.
    console.key('D').check([&](ScriptedConsole& c) { refused = c.text(24, 3, 40); }).key('E').key('N');
    console.check([&](ScriptedConsole&) { EXPECT_EQ(word(), "B"); }).key('X');
    EXPECT_EQ(display.recordmenu(), 0);
    EXPECT_EQ(refused, std::string(statusmessage(FileStatus::BadIndexEntry)).substr(0, 38));
    EXPECT_EQ(readbytes("numerika.dat"), before);
}

TEST_F(RecordDisplayTest, ShowAllRunsItsHookOrShowsTheRecordAgain) {
    openat(1, {makeword("A", "", 1)}, 1);
    display.showrecord();
    console.printat(9, 5, "stale");
    // Without a hook, S draws the record again, which wipes the stale text from the body.
    console.key('S').check([&](ScriptedConsole&) { EXPECT_EQ(inside(9), ""); }).key('X');
    display.recordmenu();
    int calls = 0;
    display.setshowall([&] { ++calls; });
    console.key('S').key('S').key(key::Escape);
    EXPECT_EQ(display.recordmenu(), 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(RecordDisplayTest, DamagedFilesAreNotedInsteadOfShownAsGarbage) {
    writecomments({"one", "two", "three"});
    const std::string missing(statusmessage(FileStatus::CommentsPastEnd));
    const struct {
        WordRecord record;
        int noterow;
        std::vector<std::string> lines;  // rows 15 on
        std::string note;
    } cases[] = {
        {makeword("A", "", 1, 0, 0, 0, 0, "", 2, 3), 17, {" two", " three"}, missing},
        {makeword("A", "", 1, 0, 0, 0, 0, "", 9, 1), 15, {}, missing},
        {makeword("A", "", 1, 0, 0, 0, 0, "", 1, -2), 15, {}, std::string(statusmessage(FileStatus::BadCommentCount))},
    };
    for (const auto& c : cases) {
        openat(1, {c.record}, 1);
        display.showrecord();
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(inside(15 + static_cast<int>(i)), c.lines[i]);
        EXPECT_EQ(inside(c.noterow), " " + c.note) << c.record.commentstart;
    }
    // A trailing partial record (60 of 84 bytes) counts and is shown with a note.
    const auto first = makeword("A", "", 1).encode();
    test::Bytes data(first.begin(), first.end());
    const auto second = makeword("B", "BEE", 1, 2).encode();
    // The cut leaves 84 + 60 = 144 bytes. The word and meaning lie within the 60 that remain, so
    // both can still be checked.
    data.insert(data.end(), second.begin(), second.begin() + 60);
    writebytes("numerika.dat", data);
    writeindex(1, {1, 2});
    openindex(1, 2);
    display.showrecord();
    EXPECT_EQ(inside(6).substr(0, 8), " Word: B");
    EXPECT_EQ(inside(8), " Meaning: BEE");
    EXPECT_EQ(inside(24), " " + std::string(statusmessage(FileStatus::PartialRecord)));
}

TEST_F(RecordDisplayTest, AFailedWriteIsReportedAndNothingClaimsSuccess) {
    openat(1, {makeword("ABA", "", 1, 4)}, 1);
    display.showrecord();
    const test::Bytes before = readbytes("numerika.dat");
    std::string said;
    // Set up after the fixture files are written, so the first write it counts is the one made by
    // the delete. It must be a named object to last through recordmenu.
    FailNthWrite failing(1, true);
    console.key('D').type("y\r").check([&](ScriptedConsole&) { said = inside(24); }).key('X');
    display.recordmenu();
    EXPECT_EQ(said, " " + std::string(statusmessage(FileStatus::WriteFailed)));
    EXPECT_EQ(readbytes("numerika.dat"), before);
    EXPECT_EQ(word(), "ABA");  // the buffer is what the file holds
}

TEST_F(RecordDisplayTest, AReadOnlyWindowRefusesEditDeleteAndRecoverAndWritesNothing) {
    openat(1, {makeword("\x04" "ADM", "man", 1, 45), makeword("ABA", "father", 1, 3)}, 1);
    const auto before = readbytes("numerika.dat");
    // Changed after the display was built and the files were written, so only the menu's commands
    // meet the refusal.
    block.access = WriteAccess{true, "This window browses the data base read-only."};
    display.showrecord();
    std::vector<std::string> said;
    auto look = [&](ScriptedConsole& c) { said.push_back(c.text(22, 3, 78)); };
    // D gets no scripted answer here either; a question would swallow the next keys and upset the
    // three collected messages.
    console.key('E').check(look).key('D').check(look).key('R').check(look).key('X');
    EXPECT_EQ(display.recordmenu(), 0);
    ASSERT_EQ(said.size(), 3u);
    for (const std::string& line : said)
        EXPECT_EQ(line.substr(0, 9), "Not done:") << line;
    EXPECT_EQ(readbytes("numerika.dat"), before);
    EXPECT_TRUE(console.scriptdone());  // no question was asked after a refusal
}

}  // namespace
}  // namespace numerika
