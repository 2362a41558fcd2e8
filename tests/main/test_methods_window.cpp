// The "Values in every method" window on the Analyse screen and in the
// record display: the word's value in each method with the stored words
// sharing it and the ratio to the values around it, the histogram of one
// method with the word's value marked, and each screen exactly as it was
// once the windows are closed. An emptied word field shows no values.
#include "analysis/Analyse.h"
#include "main/recorddisplay.h"
#include "records/IndexCursor.h"
#include "search/KeySearch.h"
#include "search/screenfixture.h"
#include "mainworkspace.h"

namespace numerika {
namespace {

WordRecord analysed(std::string_view word, int language) {
    WordRecord r = test::makeword(word, "", language, 0, 0, 0, 0, "");
    analyseword(r);
    return r;
}

// What a user sees and where the cursor is.
std::string picture(const ScriptedConsole& c) {
    return c.dump() + "|" + std::to_string(c.cursorrow()) + "," + std::to_string(c.cursorcol()) +
           (c.cursorvisible() ? "+" : "-");
}

std::string trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

using MethodsWindow = testing::Workspace;

TEST_F(MethodsWindow, OnTheAnalyseScreenWithItsHistogram) {
    // Live Hebrew words: AB 3, BA 3, GD 7 (atbash 700, 700, 300); a deleted
    // AB and a Greek word are not counted.
    WordRecord gone = analysed("AB", 1);
    gone.markdeleted();
    writewords("numerika.dat", {analysed("AB", 1), analysed("BA", 1), gone, analysed("GD", 1), analysed("AB", 3)});
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    std::string before, list, atbash, histogram, back, after;
    console.key('A').key(key::Enter).type("AB\r");
    console.check([&](ScriptedConsole& c) { before = picture(c); });
    console.key(key::F2).check([&](ScriptedConsole& c) {
        list = trimmed(c.text(3, 3, 76)) + "|" + trimmed(c.text(4, 4, 75)) + "|" + trimmed(c.text(5, 4, 75)) + "|" +
               trimmed(c.text(6, 4, 75)) + "|" + trimmed(c.text(7, 4, 75));
        EXPECT_EQ(c.attrat(6, 10), 0x1A);  // the chosen line
    });
    // hebrew, hebrew-final, standard, gadol, siduri, katan, perati,
    // meshulash, atbash: eight lines down.
    console.keys({key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down});
    console.check([&](ScriptedConsole& c) { atbash = trimmed(c.text(14, 4, 75)); });
    console.key(key::Home).key('H').check([&](ScriptedConsole& c) {
        histogram = trimmed(c.text(3, 3, 76)) + "|" + trimmed(c.text(4, 4, 75));
        // Bands of 1 from 3 to 7, a column each from column 15: 3 holds 2
        // words (every row), 7 one (five rows and a half); 3 is marked.
        EXPECT_EQ(c.text(6, 5, 14), "       2 \xB3");
        EXPECT_EQ(c.text(6, 15, 19), "\xDB    ");
        EXPECT_EQ(c.text(16, 15, 19), "\xDB   \xDB");
        EXPECT_EQ(c.text(11, 15, 19), "\xDB   \xDC");
        EXPECT_EQ(c.text(10, 15, 19), "\xDB    ");
        EXPECT_EQ(c.attrat(16, 15), 0x7C);
        EXPECT_EQ(c.attrat(16, 19), 0x71);
        EXPECT_EQ(trimmed(c.text(18, 15, 75)), "3   7");
        EXPECT_EQ(trimmed(c.text(19, 15, 75)), "\x1E 3: 2 words");
    });
    console.key(key::Escape).check([&](ScriptedConsole& c) { back = trimmed(c.text(6, 4, 75)); });
    console.key(key::Escape).check([&](ScriptedConsole& c) { after = picture(c); });
    console.key('N').key(key::Escape).key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());

    // 3: two words, the window 0..8 holds three over 9 values: 2 / (3/9).
    EXPECT_EQ(list, std::string("\xC9") + std::string(24, '\xCD') + " Values in every method " +
                        std::string(24, '\xCD') + "\xBB" +
                        "|  AB  (Hebrew)    numerika.dat: 3 Hebrew words"
                        "|  Method                     Value   Words   Ratio"
                        "|  hebrew                         3       2       6"
                        "|  hebrew-final                   3       2       6");
    // 700: two words, 630..770 holds two over 141 values.
    EXPECT_EQ(atbash, "  atbash                       700       2     141");
    EXPECT_EQ(histogram, std::string("\xC9") + std::string(27, '\xCD') + " Values in hebrew " +
                             std::string(27, '\xCD') + "\xBB" + "|  numerika.dat: 3 Hebrew words, bands of 1");
    EXPECT_EQ(back, "  hebrew                         3       2       6");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(readwords("numerika.dat").size() == 5);  // nothing written
}

TEST_F(MethodsWindow, AnEmptiedWordFieldShowsNoValues) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.key('A').key(key::Enter).type("AB").key(key::Backspace).key(key::Backspace);
    console.check([](ScriptedConsole& c) {
        for (int r = 9; r <= 11; ++r) EXPECT_EQ(c.text(r, 2, 79), std::string(78, ' ')) << r;
    });
    console.key(key::Enter).check([](ScriptedConsole& c) {
        // After Enter the blank word is analysed and shown as the screen shows any word.
        EXPECT_EQ(trimmed(c.text(9, 2, 79)), " Normal value: 0    Value with final letters: 0");
    });
    console.key('N').key(key::Escape).key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
}

// The bar comes back with the item that was highlighted when the window
// opened: Enter then means what it meant before.
TEST_F(MethodsWindow, TheSaveBarKeepsItsHighlightedItem) {
    writewords("numerika.dat", {analysed("AB", 1)});
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    std::string before, after;
    console.key('A').key(key::Enter).type("GD\r").key(key::Right);
    console.check([&](ScriptedConsole& c) { before = picture(c); });
    console.key(key::F2).key(key::Escape).check([&](ScriptedConsole& c) { after = picture(c); });
    console.key(key::Enter);  // "No"
    console.check([](ScriptedConsole& c) { EXPECT_EQ(trimmed(c.text(12, 3, 78)), ""); });  // no meaning asked
    console.key(key::Escape).key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
    EXPECT_EQ(after, before);
    EXPECT_EQ(readwords("numerika.dat").size(), 1u);  // nothing saved
}

class MethodsWindowRecord : public test::SearchScreenTest {};

TEST_F(MethodsWindowRecord, TheRecordBarKeepsItsHighlightedItem) {
    ASSERT_NO_FATAL_FAILURE(openindexed({analysed("MLK", 1), analysed("AB", 1)}));
    RecordDisplay display{console, block};
    display.showrecord();
    std::string before, after;
    console.key(key::End).check([&](ScriptedConsole& c) { before = picture(c); });  // "eXit"
    console.key(key::F2).key(key::Escape).check([&](ScriptedConsole& c) { after = picture(c); });
    console.key(key::Enter);
    EXPECT_EQ(display.recordmenu(), 0);
    EXPECT_TRUE(console.scriptdone());
    EXPECT_EQ(after, before);
}

TEST_F(MethodsWindowRecord, InTheRecordDisplay) {
    ASSERT_NO_FATAL_FAILURE(openindexed({analysed("MLK", 1), analysed("AB", 1), analysed("LMK", 1)}));
    RecordDisplay display{console, block};
    display.showrecord();
    std::string before, shown, after;
    console.check([&](ScriptedConsole& c) { before = picture(c); });
    console.key(key::F2).check([&](ScriptedConsole& c) {
        shown = trimmed(c.text(4, 4, 75)) + "|" + trimmed(c.text(6, 4, 75)) + "|" + trimmed(c.text(7, 4, 75));
    });
    console.key(key::Escape).check([&](ScriptedConsole& c) { after = picture(c); });
    console.key('X');
    EXPECT_EQ(display.recordmenu(), 0);
    EXPECT_TRUE(console.scriptdone());
    // The index of words puts AB first; it alone counts 3, the window 0..8
    // holding no other word: 1 / (1/9).
    EXPECT_EQ(shown, "  AB  (Hebrew)    numerika.dat: 3 Hebrew words|"
                     "  hebrew                         3       1       9|"
                     "  hebrew-final                   3       1       9");
    EXPECT_EQ(after, before);
    // The key is named after the record bar's help.
    EXPECT_NE(before.find("F2 Methods"), std::string::npos);
}

}  // namespace
}  // namespace numerika
