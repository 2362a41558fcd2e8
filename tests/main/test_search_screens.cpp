// The Search screen on the scripted console over fixture files: the menu
// and its remembered choice, the three prompts, the not-found messages, the
// Find loop on the same index and the open questions (Escape, an empty
// index, a value that is not a number, a damaged index).
#include <gtest/gtest.h>

#include "main/searchmenu.h"
#include "records/IndexCursor.h"
#include "search/screenfixture.h"

namespace numerika {
namespace {

using test::makeword;

class SearchScreenTest : public test::SearchScreenTest {
protected:
    void SetUp() override {
        test::SearchScreenTest::SetUp();
        // Every item opens a data file, C the Enochian one.
        writedata(1, {});
        writedata(2, {});
    }
    static std::vector<WordRecord> values(std::initializer_list<int> v) {
        std::vector<WordRecord> out;
        for (int x : v) out.push_back(makeword("W" + std::to_string(x), "", 1, x));
        return out;
    }
    // Runs the Search menu; the script must end by leaving it with C.
    void run() {
        screens.searchmenu();
        EXPECT_TRUE(console.scriptdone());
        EXPECT_FALSE(block.cursor.dataopen());
        EXPECT_FALSE(block.cursor.indexopen());
    }
    // A snapshot of what the search showed: the value row and rows 22-23.
    std::function<void(ScriptedConsole&)> snap(std::vector<std::string>& into) {
        return [this, &into](ScriptedConsole&) { into.push_back(inside(10) + "|" + inside(22) + "|" + inside(23)); };
    }

    SearchScreens screens{console, block};
};

TEST_F(SearchScreenTest, WorkedExampleWithTheMessageOnlyOnMisses) {
    writeindexed(2, values({30, 10, 50, 20, 40}));
    std::vector<std::string> seen;
    std::string prompt;
    console.key('2').type("35\r").check(snap(seen)).key(' ');
    console.key('F').check([&](ScriptedConsole&) { prompt = inside(22); }).type("60\r").check(snap(seen)).key(' ');
    console.key('F').type("5\r").check(snap(seen)).key(' ');
    console.key('F').type("30\r").check(snap(seen));
    console.key('X').key('C');
    run();
    const std::string miss = "| Value not found. Nearest displayed.| Press any key to continue.";
    const std::string bar = "| Next     Last     Find     Edit     Delete   Recover  Show all eXit";
    const std::vector<std::string> expected = {
        " Normal: 40     With final values: 0" + miss,
        " Normal: 40     With final values: 0" + miss,
        " Normal: 10     With final values: 0" + miss,
        " Normal: 30     With final values: 0" + bar + "| Display the next record" + std::string(42, ' ') +
            "F2 Methods",
    };
    EXPECT_EQ(seen, expected);
    // Find brings back the same prompt, over the record display.
    EXPECT_EQ(prompt, " Value to search for (max 32767)?");
    EXPECT_EQ(block.framedrawn, 0);
}

TEST_F(SearchScreenTest, WordAndMeaningPrompts) {
    writeindexed(1, {makeword("X", "", 1), makeword("A", "", 1), makeword("X", "", 1), makeword("B", "", 1),
                     makeword("X", "", 1)});
    const std::string meaning = "THE THIRTY CHARACTER MEANING I";  // 30 characters
    writeindexed(9, {makeword("ZIR", "ZEAL", 2), makeword("OL", meaning, 2), makeword("IAD", "GOD", 2)});
    std::vector<std::string> seen;
    auto look = [&](ScriptedConsole&) {
        seen.push_back(inside(2).substr(0, 14) + "|" + console.row(6).substr(2, 8) + "|" + inside(22).substr(0, 5));
    };
    console.key('1').check([&](ScriptedConsole&) { seen.push_back(inside(22)); }).type("X\r").check(look);
    console.key('F').type("XX\r").check(look).key(' ').key('X');
    console.key('9').check([&](ScriptedConsole&) { seen.push_back(inside(22)); }).type(meaning + "\r").check(look);
    // A key longer than the field is cut to 30 characters.
    console.key('F').type(meaning + "MORE\r").check(look).key('X').key('C');
    run();
    const std::vector<std::string> expected = {
        " Word to search for (max 30 chars):?",
        " Record #: 1  |Word: X | Next",  // three X: the lowest record number
        " Record #: 3  |Word: X | Word",  // XX: not found, the last probe shown
        " Meaning to search for (max 30 chars):?",
        " Record #: 2  |Word: OL| Next",
        " Record #: 2  |Word: OL| Next",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SearchScreenTest, AWordTypedInNativeLettersIsSearchedAsItsTransliteration) {
    writeindexed(1, {makeword("LOGOS", "", 3), makeword("ALHIM", "", 1), makeword("AMN", "", 1)});
    writeindexed(4, {makeword("MADRIAX", "", 2)});
    std::vector<std::string> seen;
    auto look = [&](ScriptedConsole& c) { seen.push_back(console.row(6).substr(2, 12) + "|" + c.text(24, 3, 45)); };
    console.key('1').typeutf8("\xd7\x90\xd7\x9c\xd7\x94\xd7\x99\xd7\x9d");  // Hebrew, in the Hebrew/Greek file
    console.check([&](ScriptedConsole& c) { seen.push_back(c.text(22, 39, 45)); }).key(key::Enter).check(look);
    console.key('F').typeutf8("\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82\r").check(look).key('X');  // Greek there too
    console.key('4').typeutf8("M\xd7\x90");  // no native letters in the Enochian file
    console.check([&](ScriptedConsole& c) { seen.push_back(c.text(22, 39, 41) + "|" + c.text(24, 3, 45)); });
    console.typeutf8("ADRIAX\r").check(look).key('X').key('C');
    run();
    const std::vector<std::string> expected = {
        "ALHIM  ",
        "Word: ALHIM |" + std::string(43, ' '),
        "Word: LOGOS |" + std::string(43, ' '),
        "M  |An Enochian word is typed in Latin letters.",
        "Word: MADRIA|" + std::string(43, ' '),
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SearchScreenTest, EscapeShowsTheMenuAgainOnTheItemChosenLast) {
    writeindexed(2, values({10}));
    const int item3row = 8 + 3;
    bool highlighted = false;
    // Choose item 3 (an empty index is fine to leave), then Escape.
    writedata(1, values({10}));
    writeindex(3, {});
    console.key('3').type("1\r").key(' ');
    console.key(key::Escape);
    console.check([&](ScriptedConsole& c) { highlighted = c.attrat(item3row, 18) == makeattr(12, 1); });
    console.key('C');
    run();
    EXPECT_TRUE(highlighted);
    // C was chosen last: the next time the menu opens on item 1.
    EXPECT_EQ(block.SearchMenu.winspec.choice, 12);
}

TEST_F(SearchScreenTest, AnEmptyIndexReportsNotFoundWithoutARecordDisplay) {
    writedata(2, {makeword("OL", "", 2)});
    writeindex(4, {});
    writeindex(5, {});
    std::vector<std::string> seen;
    auto look = [&](ScriptedConsole&) { seen.push_back(inside(2) + "|" + inside(22) + "|" + inside(23)); };
    console.key('4').type("OL\r").check(look).key(' ');
    console.key('5').type("7\r").check(look).key(' ').key('C');
    run();
    const std::string bg(78, '\xB0');
    EXPECT_EQ(seen, (std::vector<std::string>{bg + "| Word not found. The index is empty.| Press any key to continue.",
                                              bg + "| Value not found. The index is empty.| Press any key to continue."}));
}

TEST_F(SearchScreenTest, TheValuePromptAsksAgainForAnythingButAWholeNumber) {
    writeindexed(5, {makeword("A", "", 2, -32768), makeword("B", "", 2, 32767), makeword("C", "", 2, 12)});
    std::vector<std::string> seen;
    auto look = [&](ScriptedConsole&) { seen.push_back(inside(22) + "|" + inside(23)); };
    console.key('5');
    for (const char* bad : {"abc", "", "32768", "-32769", "1.5", "12x", "+-3", "++3"})
        console.type(std::string(bad) + "\r").check(look);
    console.type(" -32768 \r").check([&](ScriptedConsole&) { seen.push_back(inside(6)); });
    console.key('F').type("+12\r").check([&](ScriptedConsole&) { seen.push_back(inside(6)); });
    console.key('X').key('C');
    run();
    const std::string again = " Value to search for (max 32767)?| Please type a whole number from -32768 to 32767.";
    ASSERT_EQ(seen.size(), 10u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], again) << i;
    EXPECT_EQ(seen[8].substr(0, 8), " Word: A");
    EXPECT_EQ(seen[9].substr(0, 8), " Word: C");
    EXPECT_EQ(parsevaluekey("0"), std::int16_t{0});
    EXPECT_EQ(parsevaluekey("32767"), std::int16_t{32767});
    EXPECT_FALSE(parsevaluekey("- 3").has_value());
}

TEST_F(SearchScreenTest, ADamagedIndexIsReportedAndStaysUsable) {
    writedata(1, values({10, 20, 30}));
    writeindex(2, {1, 9, 3});  // entry 2 points past the end of the data file
    std::vector<std::string> seen;
    auto look = [&](ScriptedConsole&) { seen.push_back(inside(6) + "|" + inside(22)); };
    console.key('2').type("20\r").check(look).key(' ');
    console.key('N').check([&](ScriptedConsole&) { seen.push_back(inside(6) + "|" + inside(10)); });
    console.key('X').key('C');
    run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], " Index entry 2 has no record to show.| " +
                           std::string(statusmessage(FileStatus::BadIndexEntry)));
    EXPECT_EQ(seen[1], placed({{3, "Word: W30"}, {50, "Language: Hebrew"}}) + "| Normal: 30     With final values: 0");
}

TEST_F(SearchScreenTest, AMissingIndexIsReportedAndTheMenuComesBack) {
    writedata(1, values({10}));
    std::string said;
    console.key('3').check([&](ScriptedConsole&) { said = inside(22); }).key(' ').key('C');
    run();
    EXPECT_EQ(said, " Cannot open the index hfin.idx: File not found.");
}

TEST_F(SearchScreenTest, SpecialIndexItemsOpenTheEnochianFileAndRunTheirScreens) {
    writeindexed(1, values({10, 20}));
    writedata(2, {makeword("OL", "", 2, 5)});
    std::vector<std::string> calls;
    screens.setspecialindexscreens({
        [&] { calls.push_back("build:" + std::to_string(block.cursor.datafile)); },
        [&] {
            calls.push_back("load:" + std::to_string(block.cursor.found));
            // A loaded index: here the Hebrew/Greek one, positioned on entry 2.
            IndexCursor& cur = block.cursor;
            opendatafile(console, block.settings, cur, 1);
            openindexfile(console, block.settings, cur, 1);
            cur.count = 2;
            cur.position = 2;
            positionedread(cur, 2);
            cur.found = -1;
        },
    });
    std::string shown;
    console.key('A').key('B').check([&](ScriptedConsole&) { shown = inside(6); }).key('F').key('C');
    run();
    EXPECT_EQ(calls, (std::vector<std::string>{"build:2", "load:0"}));
    // The record display ran once; Find then returned to the menu.
    EXPECT_EQ(shown.substr(0, 9), " Word: W2");
}

}  // namespace
}  // namespace numerika
