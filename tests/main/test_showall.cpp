// The brief listing: which entries a word, a value or a special index
// lists, the header, the line layout with its leader, pages of 15 with
// MoreBar, More at the end starting over, and the record shown afterwards.
#include <gtest/gtest.h>

#include "search/KeySearch.h"
#include "main/searchmenu.h"
#include "main/showall.h"
#include "main/termindex.h"
#include "platform/Keys.h"
#include "records/IndexCursor.h"
#include "search/screenfixture.h"

namespace numerika {
namespace {

using test::makeword;

// Checks which entries showall lists for the cursor's current key, how the pages look and what is
// left behind when it ends. A test writes and opens an index, puts the cursor on a record, queues
// keys and snapshots, and then calls showall, which plays them. Each snapshot is taken at the
// point where the script reaches it, so the pages are collected in order and compared afterwards.
// An index with a key lists only the matching run, while a special index lists all its entries.
class ShowAll : public test::SearchScreenTest {
protected:
    void SetUp() override {
        test::SearchScreenTest::SetUp();
        connectspecialindexes(screens, console, block);
    }
    // Opens standard index n over records and finds the key, as the Search
    // menu does, and shows the record.
    void find(int n, const std::vector<WordRecord>& records, std::string_view text, int value = 0) {
        // The index number decides both the data file and the kind of key. Callers pass a text or
        // a value to suit it and leave the other one empty or zero.
        writeindexed(n, records);
        IndexCursor& cur = block.cursor;
        ASSERT_EQ(opendatafile(console, block.settings, cur, standardindex(n)->datafile), FileStatus::Ok);
        ASSERT_EQ(openindexfile(console, block.settings, cur, n), FileStatus::Ok);
        setentrycount(cur, EntryCountRule::IndexEntries);
        findkey(cur, standardindex(n)->key, text, value);
        // An exact hit is required, since a miss would leave the cursor on the nearest record and
        // the listing would be for another key.
        ASSERT_EQ(cur.found, 1);
        screens.display().showrecord();
    }
    // The word at column 3, the leader's dots (code 250) at columns 7, 10,
    // ..., 37 after it, and the meaning from column 40, as text of columns
    // 2..79 without trailing blanks.
    static std::string line(std::string_view word, std::string_view meaning) {
        std::string row = " " + std::string(word);
        // For AB the row so far covers columns 2 to 4, so filling starts at column 5 and the first
        // dot falls on 7. The loop ends at column 39, which puts the meaning at column 40 whatever
        // the length of the word. Without a meaning the row ends at the dot in column 37.
        for (int c = 3 + static_cast<int>(word.size()); c <= 39; ++c) row += c % 3 == 1 ? '\xFA' : ' ';
        row += meaning;
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }
    // Rows 5..19 inside the frame, the empty ones left out.
    std::vector<std::string> body() const {
        std::vector<std::string> rows;
        for (int r = 5; r <= 19; ++r)
            if (const std::string t = inside(r); !t.empty()) rows.push_back(t);
        return rows;
    }
    // The callback keeps a reference, so the vector must outlive the showall call. The row numbers
    // put before the last two strings tell them from listed lines and keep an empty row 24 visible
    // as "24:".
    std::function<void(ScriptedConsole&)> snap(std::vector<std::vector<std::string>>& pages) {
        return [this, &pages](ScriptedConsole&) {
            std::vector<std::string> page = body();
            page.push_back("22:" + inside(22));
            page.push_back("24:" + inside(24));
            pages.push_back(page);
        };
    }
    // Three-digit names starting at W101 sort the same as text and as record numbers, so the
    // expected order is plain. The shared value makes every record a match.
    static std::vector<WordRecord> numbered(int n, int value) {
        std::vector<WordRecord> out;
        for (int i = 1; i <= n; ++i) out.push_back(makeword("W" + std::to_string(100 + i), "M", 1, value));
        return out;
    }

    SearchScreens screens{console, block};
};

const std::string Bar = "22: More     eXit";
const std::string End = "24: End of matching records.";

TEST_F(ShowAll, AWordListsEveryWordBeginningWithItAndNoOther) {
    // ABBA is stored before ABA but must be listed after it, because the listing follows the index
    // and not the record numbers. A and AC lie just outside the run on either side, and aB shows
    // that the case of letters counts.
    find(1,
         {makeword("A", "FIRST", 1), makeword("AB", "FATHER", 1), makeword("ABBA", "DAD", 1), makeword("ABA", "", 1),
          makeword("AC", "", 1), makeword("aB", "", 1), makeword("B", "", 1)},
         "AB");
    std::vector<std::vector<std::string>> pages;
    std::string header;
    std::uint8_t colour = 0;
    console.check(snap(pages)).check([&](ScriptedConsole&) {
        header = inside(2);
        colour = console.attrat(5, 3);
    });
    console.key('X');
    showall(console, block, screens.display());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{line("AB", "FATHER"), line("ABA", ""), line("ABBA", "DAD"), Bar,
                                                  End}));
    EXPECT_EQ(header, placed({{3, "Show all: AB"}, {40, "Index: Hebrew words."}}));
    EXPECT_EQ(colour, makeattr(1, 7));
}

TEST_F(ShowAll, AValueListsTheRecordsOfThatValueAndIndexSevenIsGeomantic) {
    // The key of index 7 is the third value. 89 and 91 are the neighbours of 90 in the index, so a
    // run that starts too early or stops too late would show D or B.
    find(7,
         {makeword("A", "", 2, 1, 2, 90), makeword("B", "", 2, 1, 2, 91), makeword("C", "", 2, 1, 2, 90),
          makeword("D", "", 2, 1, 2, 89)},
         "", 90);
    std::vector<std::vector<std::string>> pages;
    std::string header;
    console.check(snap(pages)).check([&](ScriptedConsole&) { header = inside(2); }).key(key::Escape);
    showall(console, block, screens.display());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{line("A", ""), line("C", ""), Bar, End}));
    EXPECT_EQ(header, placed({{3, "Show all:  90"}, {40, "Index: Geomantic values."}}));
    EXPECT_EQ(showalllabel(7, 0), "Geomantic values.              ");
    EXPECT_EQ(showalllabel(10, 3), "Special    Length: 3 ");
}

TEST_F(ShowAll, ASpecialIndexListsAllItsEntriesWhateverTheRecordShown) {
    writedata(1, {makeword("A", "ONE", 1), makeword("B", "TWO", 1), makeword("C", "THREE", 1)});
    // The last number is not an entry: 258 is 1 * 256 + 2, the data file in the high byte and the
    // field in the low one. Three entries remain, which is the length in the header.
    writebytes("pick.spl", encodeindex(std::vector<std::int16_t>{3, 1, 2, 258}));
    IndexCursor& cur = block.cursor;
    ASSERT_EQ(opendatafile(console, block.settings, cur, 1), FileStatus::Ok);
    ASSERT_EQ(openspecialindex(cur, path("pick.spl")), FileStatus::Ok);
    // The cursor starts on the second entry, yet the listing must begin with the first. Entry 2
    // holds record 1, and both numbers must be the same again at the end.
    cur.position = 2;
    positionedread(cur, 2);
    std::vector<std::vector<std::string>> pages;
    std::string header;
    console.check(snap(pages)).check([&](ScriptedConsole&) { header = inside(2); }).key('X');
    showall(console, block, screens.display());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{line("C", "THREE"), line("A", "ONE"), line("B", "TWO"), Bar, End}));
    EXPECT_EQ(header, placed({{3, "Show all:"}, {40, "Index: Special    Length: 3"}}));
    EXPECT_EQ(cur.position, 2);
    EXPECT_EQ(cur.recordnumber, 1);
}

TEST_F(ShowAll, FifteenLinesFillAPageAndMoreThenShowsTheEndOnAnEmptyPage) {
    find(2, numbered(15, 7), "", 7);
    std::vector<std::vector<std::string>> pages;
    console.check(snap(pages)).key('M').check(snap(pages)).key('X');
    showall(console, block, screens.display());
    ASSERT_EQ(pages.size(), 2u);
    // 15 lines plus the strings for rows 22 and 24 make 17. A full page does not yet say that the
    // end is reached, even when no match is left, so that message comes only on the empty page
    // after More.
    ASSERT_EQ(pages[0].size(), 17u);  // 15 lines, the bar, no end message
    EXPECT_EQ(pages[0][14], line("W115", "M"));
    EXPECT_EQ(pages[0][16], "24:");
    EXPECT_EQ(pages[1], (std::vector<std::string>{Bar, End}));
}

TEST_F(ShowAll, MoreAtTheEndStartsAgainAtTheFirstPage) {
    // 17 matches give a page of 15 and one of 2. The second More is pressed with the end message
    // showing, so the third page has to equal the first.
    find(2, numbered(17, 7), "", 7);
    std::vector<std::vector<std::string>> pages;
    console.check(snap(pages)).key('M').check(snap(pages)).key('M').check(snap(pages)).key('X');
    showall(console, block, screens.display());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].front(), line("W101", "M"));
    EXPECT_EQ(pages[1], (std::vector<std::string>{line("W116", "M"), line("W117", "M"), Bar, End}));
    EXPECT_EQ(pages[2], pages[0]);
}

TEST_F(ShowAll, TheSameRecordIsShownAfterwardsAndNothingIsLeftMoved) {
    // "Show all: ABCDEFGHIJ" is longer than "Record #: 3    ": none of it may stay.
    find(1, {makeword("AB", "X", 1), makeword("ZED", "LAST", 1, 5), makeword("ABCDEFGHIJ", "", 1)}, "ABCDEFGHIJ");
    // Taken after find() has drawn the record, so the cursor and the screen are both known before
    // the listing starts.
    const IndexCursorState before = block.cursor.state();
    std::vector<std::string> display;
    // rowraw keeps the whole row, blanks included, so a leftover character anywhere on the 25 rows
    // would show. Row r is kept at index r - 1.
    for (int r = 1; r <= 25; ++r) display.push_back(console.rowraw(r));
    // There is a single match, so the first page already ends the listing and More has to start
    // over before X leaves.
    console.key('M').key('X');  // More at the end, then eXit
    showall(console, block, screens.display());
    EXPECT_EQ(block.cursor.state(), before);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(console.rowraw(r), display[static_cast<std::size_t>(r - 1)]) << r;
}

TEST_F(ShowAll, RecordBarShowAllRunsTheListingAndComesBackToTheRecord) {
    find(1, {makeword("AB", "X", 1), makeword("ABA", "Y", 1), makeword("B", "", 1)}, "AB");
    std::vector<std::vector<std::string>> pages;
    std::string after;
    // The first X leaves the listing and the second the record menu. The check between them sees
    // the record as the listing left it.
    console.key('S').check(snap(pages)).key('X').check([&](ScriptedConsole&) { after = inside(6); }).key('X');
    EXPECT_EQ(screens.display().recordmenu(), 0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{line("AB", "X"), line("ABA", "Y"), Bar, End}));
    EXPECT_EQ(after, placed({{3, "Word: AB"}, {50, "Language: Hebrew"}}));
}

}  // namespace
}  // namespace numerika
