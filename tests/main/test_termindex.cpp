// Building a special index on the scripted console: the menus and the form,
// the typed terms, what matches and in which order, the bytes of
// "temp.idx" and of the saved ".spl" file, the save question with its
// erase question, and every way the build starts again or returns.
#include <gtest/gtest.h>

#include <filesystem>

#include "search/termindexfile.h"
#include "main/searchmenu.h"
#include "main/termindex.h"
#include "platform/Keys.h"
#include "search/screenfixture.h"

namespace numerika {
namespace {

using test::Bytes;
using test::makeword;

class BuildSpecial : public test::SearchScreenTest {
protected:
    void SetUp() override {
        test::SearchScreenTest::SetUp();
        writedata(1, {});
        writedata(2, {});
        connectspecialindexes(screens, console, block);
    }
    // Picks the data file (H or E) and the field (1..7), then types the lines.
    void choose(char datafile, char field, std::initializer_list<std::string> lines) {
        console.key(datafile).key(field);
        for (const std::string& l : lines) console.type(l).key(key::Enter);
    }
    // Checks at the record display that "temp.idx" holds these bytes, then
    // leaves the record bar and answers No.
    void expecttemp(const Bytes& bytes) {
        console.check([this, bytes](ScriptedConsole&) { EXPECT_EQ(readbytes("temp.idx"), bytes); });
        console.key('X').key('N');
    }
    // Runs the build; the script must end by returning from the data file menu.
    void run() {
        console.key('R');
        buildspecialindex(console, block, screens.display());
        EXPECT_TRUE(console.scriptdone());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    static std::vector<WordRecord> words(std::initializer_list<std::string_view> w, int language = 1) {
        std::vector<WordRecord> out;
        for (auto x : w) out.push_back(makeword(x, "", language));
        return out;
    }

    SearchScreens screens{console, block};
};

TEST_F(BuildSpecial, LightAndDarkOnMeaningListDarkFirstAndARecordMatchingBothOnceUnderLight) {
    writedata(1, {makeword("AVR", "LIGHT", 1), makeword("ChShK", "DARKNESS", 1), makeword("X", "LIGHT AND DARK", 1),
                  makeword("YVM", "DAY", 1), makeword("Y", "DARK", 1)});
    console.key('H').key('2').check([this](ScriptedConsole&) {
        EXPECT_EQ(console.row(5), "  File: Hebrew / Greek      Field: Meaning");
        EXPECT_EQ(console.attrat(5, 3), makeattr(7, 1));
        EXPECT_EQ(console.attrat(5, 9), makeattr(9, 3));
        EXPECT_EQ(console.attrat(5, 23), makeattr(7, 1));
        EXPECT_EQ(console.attrat(5, 36), makeattr(9, 3));
        EXPECT_EQ(console.row(7), "  Enter the text/numbers you want to find. Delimiters are: , : ; \\ | \"");
        EXPECT_EQ(console.row(8), "  Put a plus sign at the end of the line to enter more.");
    });
    console.type("LIGHT,DARK").key(key::Enter);
    std::vector<std::string> seen;
    auto look = [&](ScriptedConsole&) { seen.push_back(inside(2)); };
    console.check(look).key('N').check(look).key('N').check(look).key('N').check(look);
    expecttemp({2, 0, 5, 0, 1, 0, 3, 0, 2, 1});
    run();
    const std::vector<std::string> want{
        placed({{3, "Record #: 2"}, {40, "Index: Special    Length: 4"}}),
        placed({{3, "Record #: 5"}, {40, "Index: Special    Length: 4"}}),
        placed({{3, "Record #: 1"}, {40, "Index: Special    Length: 4"}}),
        placed({{3, "Record #: 3"}, {40, "Index: Special    Length: 4"}}),
    };
    EXPECT_EQ(seen, want);
    // No: "temp.idx" is gone and every file closed.
    EXPECT_FALSE(exists("temp.idx"));
    EXPECT_FALSE(block.cursor.dataopen());
    EXPECT_FALSE(block.cursor.indexopen());
    EXPECT_EQ(block.framedrawn, 0);
}

TEST_F(BuildSpecial, TheTypedTermsAndWhatTheyMatch) {
    const struct {
        const char* what;
        std::vector<WordRecord> records;
        std::vector<std::string> lines;
        Bytes bytes;
    } cases[] = {
        // ABC and " DEF": the blank stays, so DEF at the start does not match.
        {"comma and blank", words({"ABC", "X DEF", "DEF", "ABCDEF"}), {"ABC, DEF"}, {2, 0, 1, 0, 4, 0, 1, 1}},
        {"capital A only", words({"Abc", "bac", "BAD", "xyz"}), {"A"}, {1, 0, 3, 0, 1, 1}},
        {"a first line of only +", words({"ABC", "DEF"}), {"+", "DEF"}, {2, 0, 1, 1}},
        // Equal in their first 10 characters: one group, by record number.
        {"ten characters", words({"ABCDEFGHIJL", "ABCDEFGHIJK", "ZZ", "ABCDEFGHIJL"}), {"ABCDEFGHIJK:ABCDEFGHIJL"},
         {1, 0, 2, 0, 4, 0, 1, 1}},
        {"the deleted mark is part of the word", words({"\x04" "ABC", "ABD"}), {"ABC"}, {1, 0, 1, 1}},
        {"lines joined by +", words({"AB", "X CD", "EF"}), {"EF +", " , CD"}, {2, 0, 3, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writedata(1, c.records);
        console.key('H').key('1');
        for (const std::string& l : c.lines) console.type(l).key(key::Enter);
        expecttemp(c.bytes);
        run();
    }
}

TEST_F(BuildSpecial, WordTermsTakeNativeLettersAndMeaningTermsTheCodePage) {
    writedata(1, {makeword("LOGOS", "", 3), makeword("ShLVM", "", 1), makeword("X", "\xE0" "B", 1)});
    console.key('H').key('1').typeutf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d,\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82");
    console.check([this](ScriptedConsole&) { EXPECT_EQ(console.text(10, 2, 12), "ShLVM,LOGOS"); }).key(key::Enter);
    expecttemp({1, 0, 2, 0, 1, 1});  // in the order of the terms' text
    console.key('H').key('2').typeutf8("\xce\xb1" "B\r");  // alpha is code 224 in a meaning
    expecttemp({3, 0, 2, 1});
    run();
}

TEST_F(BuildSpecial, TwentyTermsEndTheInputAndLaterOnesAreDropped) {
    // The terms A, B, ..., T.
    std::string twenty = "A";
    for (char c = 'B'; c <= 'T'; ++c) twenty += std::string(",") + c;
    writedata(1, words({"T", "U", "A"}));
    // Twenty terms and a plus sign: no second line is asked for.
    choose('H', '1', {twenty + " +"});
    expecttemp({3, 0, 1, 0, 1, 1});
    // Nineteen, then two more: the twenty-first is dropped.
    std::string nineteen = twenty.substr(0, twenty.rfind(','));
    choose('H', '1', {nineteen + " +", "T,U"});
    expecttemp({3, 0, 1, 0, 1, 1});
    run();
}

TEST_F(BuildSpecial, ValueTerms) {
    writedata(1, {makeword("A", "", 1, 1, 0), makeword("B", "", 1, 2, 570), makeword("C", "", 1, 3, 0),
                  makeword("D", "", 1, -25536, 2)});
    writedata(2, {makeword("A", "", 2, 10), makeword("B", "", 2, 20), makeword("C", "", 2, 10), makeword("D", "", 2, 30),
                  makeword("E", "", 2, 10)});
    // 0 on value2 of the Hebrew/Greek file: every record without a final value.
    choose('H', '5', {"0"});
    expecttemp({1, 0, 3, 0, 5, 1});
    // Three Enochian matches on value1: 8 bytes, the last entry 516.
    choose('E', '4', {"10"});
    expecttemp({1, 0, 3, 0, 5, 0, 0x04, 0x02});
    // 2.5 is 2; 3 sorts after it; the order is by value then record number.
    choose('H', '5', {"570; 2.5"});
    expecttemp({4, 0, 2, 0, 5, 1});
    choose('H', '4', {"3,-25536, 1"});
    expecttemp({4, 0, 1, 0, 3, 0, 4, 1});
    run();
}

TEST_F(BuildSpecial, AValueOutsideSixteenBitsMatchesNothing) {
    // 40000 would wrap to -25536 as a 16-bit number.
    writedata(1, {makeword("A", "", 1, -25536)});
    choose('H', '4', {"40000"});
    console.check([this](ScriptedConsole&) { EXPECT_EQ(console.row(23), "  No matches found.  1"); });
    console.key(' ');
    run();
    EXPECT_FALSE(exists("temp.idx"));
}

TEST_F(BuildSpecial, InvalidFieldIsOnlyALabel) {
    EXPECT_EQ(fieldlabel(RecordField::Value3, 1), "Invalid field");
    EXPECT_EQ(fieldlabel(RecordField::Value4, 1), "Invalid field");
    const struct {
        char datafile, field;
        const char* row;
    } cases[] = {
        {'H', '3', "  File: Hebrew / Greek      Field: Location indicator"},
        {'H', '4', "  File: Hebrew / Greek      Field: Hebrew / Greek normal values"},
        {'H', '5', "  File: Hebrew / Greek      Field: Hebrew values w/finals"},
        {'H', '6', "  File: Hebrew / Greek      Field: Invalid field"},
        {'H', '7', "  File: Hebrew / Greek      Field: Invalid field"},
        {'E', '4', "  File: Enochian      Field: Aurum Solis values"},
        {'E', '5', "  File: Enochian      Field: Octal method values"},
        {'E', '6', "  File: Enochian      Field: Greek equivalent values"},
        {'E', '7', "  File: Enochian      Field: Hebrew equivalent values"},
    };
    writedata(1, {makeword("A", "", 1, 0, 0, 5, 6, "X"), makeword("B", "", 1, 5, 5, 6, 5, "X")});
    writedata(2, {makeword("A", "", 2, 0, 0, 5, 6, "X"), makeword("B", "", 2, 5, 5, 6, 5, "X")});
    for (const auto& c : cases) {
        const char* want = c.row;
        console.key(c.datafile).key(c.field).check([this, want](ScriptedConsole&) { EXPECT_EQ(console.row(5), want); });
        console.type("5").key(key::Enter);
        const int field = c.field - '0';
        const int datafile = c.datafile == 'H' ? 1 : 2;
        // Value fields find 5 in record 1 (value3) or record 2; location finds nothing.
        if (field == 3) {
            console.key(' ');
            continue;
        }
        const std::uint8_t record = field == 6 ? 1 : 2;
        expecttemp({record, 0, static_cast<std::uint8_t>(field), static_cast<std::uint8_t>(datafile)});
    }
    run();
}

TEST_F(BuildSpecial, NoTermOrNoMatchStartsAgainAndWritesNothing) {
    writedata(1, words({"ABC", "DEF", "GHI"}));
    std::vector<std::string> heading;
    auto look = [&](ScriptedConsole&) {
        heading.push_back(console.row(2) + (console.row(5).find(" Which Data File? ") != std::string::npos ? "|menu" : ""));
    };
    console.key('H').key('1').key(key::Enter).check(look);               // an empty first line
    console.key('H').key('1').type("ABC").key(key::Down).check(look);    // left with the down arrow
    console.key('H').key('1').type(",;").key(key::Enter).check(look);    // only delimiters
    console.key('H').key('1').type("XYZ").key(key::Enter);
    console.check([this](ScriptedConsole&) {
        EXPECT_EQ(console.row(23), "  No matches found.  3");
        EXPECT_EQ(console.row(24), "  Press any key to continue.");
    });
    console.key(' ').check(look);
    run();
    const std::string again =
        std::string(21, '\xB0') + "B U I L D   S P E C I A L   I N D E X" + std::string(22, '\xB0') + "|menu";
    EXPECT_EQ(heading, std::vector<std::string>(4, again));
    EXPECT_FALSE(exists("temp.idx"));
}

TEST_F(BuildSpecial, ReturnOrEscapeInEitherMenuRestoresTheScreenUnderIt) {
    const std::vector<std::vector<int>> ways{{'R'}, {'H', 'R'}, {key::Escape}, {'E', key::Escape}};
    for (const auto& keys : ways) {
        for (const int k : keys) console.key(k);
        buildspecialindex(console, block, screens.display());
        EXPECT_TRUE(console.scriptdone());
        for (int r = 3; r <= 25; ++r) EXPECT_EQ(console.rowraw(r), std::string(80, '\xB0')) << "row " << r;
    }
    // Escape keeps the choice made before it.
    EXPECT_EQ(block.DataFileMenu.winspec.choice, 2);
}

TEST_F(BuildSpecial, SaveUnderANameAndTheEraseQuestion) {
    writedata(1, words({"AB", "CD"}));
    const Bytes first{1, 0, 1, 1}, second{2, 0, 1, 1};
    // Yes and a new name: "temp.idx" becomes the ".spl" file.
    choose('H', '1', {"AB"});
    console.key('X').key('Y').check([this](ScriptedConsole&) { EXPECT_EQ(inside(22), " Name for index:"); });
    console.type("Light").key(key::Enter).check([this](ScriptedConsole&) {
        EXPECT_EQ(inside(24), " Saved as Light.spl.");  // the name the file got
    });
    // The same name in other letters: declining keeps both files.
    choose('H', '1', {"CD"});
    console.key('X').key('Y').type("LIGHT").key(key::Enter).check([this](ScriptedConsole&) {
        EXPECT_EQ(inside(23), " Index already exists. Erase it?");
    });
    console.type("n").key(key::Enter).check([&, this](ScriptedConsole&) {
        EXPECT_EQ(readbytes("Light.spl"), first);
        EXPECT_EQ(readbytes("temp.idx"), second);
    });
    // Erasing it: one index remains, under the name as now typed.
    choose('H', '1', {"CD"});
    console.key('X').key('Y').type("light").key(key::Enter).type("y").key(key::Enter);
    run();
    EXPECT_EQ(listspecialindexes(settings()), std::vector<std::string>{"light.spl"});
    EXPECT_EQ(readbytes("light.spl"), second);
    EXPECT_FALSE(exists("temp.idx"));
    EXPECT_FALSE(block.cursor.dataopen());
}

TEST_F(BuildSpecial, ARefusedNameSavesNothingAndKeepsTempIndexOpen) {
    writedata(1, words({"AB"}));
    for (const std::string name : {"A.B", "", " AB", "A*"}) {
        SCOPED_TRACE(name);
        choose('H', '1', {"AB"});
        console.key('X').key('Y').type(name).key(key::Enter);
        run();
        EXPECT_TRUE(listspecialindexes(settings()).empty());
        EXPECT_EQ(readbytes("temp.idx"), (Bytes{1, 0, 1, 1}));
        EXPECT_TRUE(block.cursor.indexopen());
    }
}

TEST_F(BuildSpecial, TheCountersAreNotRedrawnForEveryRecordAndEscapeAtTheQuestionIsNo) {
    std::vector<WordRecord> records(3000, makeword("NONE", "", 1));
    records[2999] = makeword("LAST", "", 1);
    writedata(1, records);
    int before = 0, after = 0;
    console.key('H').key('1').check([&](ScriptedConsole& c) { before = c.refreshes(); });
    console.type("LAST").key(key::Enter).check([&](ScriptedConsole& c) { after = c.refreshes(); });
    console.key('X').key(key::Escape);
    run();
    // The final count is shown; the clock of the scripted console stands
    // still, so no update falls in between.
    EXPECT_EQ(after - before, 1);
    EXPECT_FALSE(exists("temp.idx"));
}

// The build with a mouse: the click that chose the data file is held.
class BuildSpecialMouse : public test::SearchDirTest {
protected:
    void SetUp() override {
        test::SearchDirTest::SetUp();
        block.settings = settings();
        setupdefinitions(block);
        block.MousePresent = 1;
        writedata(1, {});
    }
    ScriptedConsole console{true};
    SharedBlock block;
    SearchScreens screens{console, block};
};

TEST_F(BuildSpecialMouse, TheFieldMenuWaitsUntilTheButtonIsReleased) {
    auto fieldmenushown = [this] {
        for (int r = 1; r <= 25; ++r)
            if (console.row(r).find(" Build Index On: ") != std::string::npos) return true;
        return false;
    };
    bool heldshown = true, releasedshown = false;
    console.mouse(6, 30, true);  // chooses the highlighted data file
    console.check([&](ScriptedConsole&) { heldshown = fieldmenushown(); });
    console.mouse(6, 30, false);
    console.check([&](ScriptedConsole&) { releasedshown = fieldmenushown(); });
    console.key('R');  // back to the Search menu from the field menu
    buildspecialindex(console, block, screens.display());
    EXPECT_TRUE(console.scriptdone());
    EXPECT_FALSE(heldshown);
    EXPECT_TRUE(releasedshown);
}

}  // namespace
}  // namespace numerika
