// Loading a saved special index: the index and the data file its signature
// names, the cursor it leaves, the Search menu's remembered item, and the
// cases that load nothing and leave the open files alone.
#include <gtest/gtest.h>

#include "main/loadtermindex.h"
#include "main/searchmenu.h"
#include "main/termindex.h"
#include "platform/Keys.h"
#include "records/IndexCursor.h"
#include "search/screenfixture.h"

namespace numerika {
namespace {

using test::makeword;

class LoadSpecial : public test::SearchScreenTest {
protected:
    void SetUp() override {
        test::SearchScreenTest::SetUp();
        writedata(1, {makeword("A", "ONE", 1), makeword("B", "TWO", 1), makeword("C", "THREE", 1),
                      makeword("D", "FOUR", 1), makeword("E", "FIVE", 1)});
        writedata(2, {makeword("OL", "I", 2), makeword("ZIR", "AM", 2)});
        connectspecialindexes(screens, console, block);
    }
    void writespecial(const std::string& name, std::vector<std::int16_t> entries, std::int16_t signature) const {
        entries.push_back(signature);
        writebytes(name, encodeindex(entries));
    }
    // The Search menu's state before item B: data file 2 open, and here
    // also its word index, positioned on entry 2.
    void openenochian() {
        writeindexed(4, {makeword("OL", "I", 2), makeword("ZIR", "AM", 2)});
        IndexCursor& cur = block.cursor;
        ASSERT_EQ(opendatafile(console, block.settings, cur, 2), FileStatus::Ok);
        ASSERT_EQ(openindexfile(console, block.settings, cur, 4), FileStatus::Ok);
        cur.count = 2;
        cur.position = 2;
        positionedread(cur, 2);
    }

    SearchScreens screens{console, block};
};

TEST_F(LoadSpecial, TheChosenIndexAndTheDataFileOfItsSignatureAreOpenAtEntryOne) {
    openenochian();
    writespecial("DARK.SPL", {3, 1}, 258);  // Hebrew/Greek file, meaning
    console.key(key::Enter);
    loadspecialindex(console, block);
    const IndexCursor& cur = block.cursor;
    EXPECT_EQ(cur.found, -1);
    EXPECT_EQ(cur.indexnumber, 10);
    EXPECT_EQ(cur.count, 2);  // the index's entries, not the data file's five records
    EXPECT_EQ(cur.position, 1);
    EXPECT_EQ(cur.recordnumber, 3);
    EXPECT_EQ(cur.record.wordtext(), "C");
    EXPECT_EQ(cur.datafile, 1);
    EXPECT_EQ(cur.datarecords(), 5);
    EXPECT_EQ(block.SearchMenu.winspec.choice, 2);
}

TEST_F(LoadSpecial, NothingSavedNothingChosenOrADamagedIndexLeavesTheOpenFiles) {
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
        std::vector<int> keys;
    } cases[] = {
        {"no saved index", {}, {}},
        {"left arrow", {{"a.spl", {1, 0, 1, 1}}}, {key::Left}},
        {"right arrow", {{"a.spl", {1, 0, 1, 1}}}, {key::Right}},
        {"empty", {{"e.spl", {}}}, {key::Enter, key::Left}},
        {"odd length", {{"o.spl", {1, 0, 1}}}, {key::Enter, key::Left}},
        {"signature only", {{"s.spl", {1, 1}}}, {key::Enter, key::Left}},
        {"no data file", {{"d.spl", {1, 0, 1, 3}}}, {key::Enter, key::Left}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        openenochian();
        for (const auto& [name, bytes] : c.files) writebytes(name, bytes);
        for (const int k : c.keys) console.key(k);
        const IndexCursorState before = block.cursor.state();
        const std::int16_t choice = block.SearchMenu.winspec.choice;
        loadspecialindex(console, block);
        EXPECT_TRUE(console.scriptdone());
        IndexCursorState after = block.cursor.state();
        EXPECT_EQ(after.found, 0);
        after.found = before.found;
        EXPECT_EQ(after, before);
        EXPECT_EQ(block.cursor.index().path(), path("ewords.idx"));
        EXPECT_EQ(block.SearchMenu.winspec.choice, choice);
        TearDown();
    }
}

TEST_F(LoadSpecial, ItemBShowsTheIndexAndTheMenuComesBackOnItsField) {
    writespecial("calls.spl", {2, 1}, 512 + 4);  // Enochian file, value1
    std::string header, word;
    bool onitem4 = false;
    console.key('B').key(key::Enter).check([&](ScriptedConsole&) {
        header = inside(2);
        word = inside(6).substr(0, 10);
    });
    console.key('X');
    // The menu opens on item 4, the field code; item 4 is row 8 + 4.
    console.check([&](ScriptedConsole& c) { onitem4 = c.attrat(12, 18) == makeattr(12, 1); });
    console.key('C');
    screens.searchmenu();
    EXPECT_TRUE(console.scriptdone());
    EXPECT_EQ(header, placed({{3, "Record #: 2"}, {40, "Index: Special    Length: 2"}}));
    EXPECT_EQ(word, " Word: ZIR");
    EXPECT_TRUE(onitem4);
}

}  // namespace
}  // namespace numerika
