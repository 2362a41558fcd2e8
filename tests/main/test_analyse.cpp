// The "Analyse and add words to data base" screen on the scripted console:
// the values of each language as shown, saving a word with its meaning,
// location and comment, dropping it, and the full data file.
#include "mainworkspace.h"

namespace numerika::testing {
namespace {

using AnalyseScreen = Workspace;

// Main menu item 2, then the language bar.
void enter(ScriptedConsole& console) { console.key('A'); }
// Ends the screen at the language bar and the main menu pass with it.
void leave(ScriptedConsole& console) { console.key(key::Escape); }

// Keys and checks only queue up on the console here. The program consumes them in order inside
// mainmenupass(), and a check runs when the program next asks for input. A check must therefore
// stand right after the keys whose effect it looks at, and the whole script must be queued before
// the pass starts.
TEST_F(AnalyseScreen, HebrewMlkSavedWithMeaningLocationAndComment) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    enter(console);
    console.check([](ScriptedConsole& c) {
        // 34 characters centred: from column 40 - 17 = 23.
        EXPECT_EQ(c.row(2), "\xBA" + std::string(21, ' ') + "Analyse and add words to data base" +
                                std::string(23, ' ') + "\xBA");
        EXPECT_EQ(c.row(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
        // The language name fills nine columns, so the blanks after a short name are compared too:
        // 18 characters of label and 9 of name make columns 3 to 29.
        EXPECT_EQ(c.text(5, 3, 29), "Current language: Hebrew   ");
        EXPECT_EQ(c.text(22, 3, 13), "Language:  ");
        EXPECT_EQ(c.text(22, 14, 21), "No chng ");
        EXPECT_EQ(c.attrat(22, 14), makeattr(9, 3));
    });
    console.key(key::Enter);  // "No chng": Hebrew
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(15),
                  "\xBA" + padded(" A - Aleph      B - Beth       G - Gimel      D - Daleth     H - Heh", 78) + "\xBA");
        EXPECT_EQ(c.text(7, 3, 19), "Word to analyse: ");
    });
    console.type("MLK").key(key::Enter);
    console.check([](ScriptedConsole& c) {
        // M 40, L 30 and K 20 add up to 90. With final letters the closing K counts 500, so 40 +
        // 30 + 500 = 570; the M is not at the end and keeps its 40.
        EXPECT_EQ(c.row(9), "\xBA" + padded(" Normal value: 90    Value with final letters: 570 ", 78) + "\xBA");
        EXPECT_EQ(c.text(22, 3, 17), "Save to disk:  ");
        EXPECT_EQ(c.text(22, 18, 35), "Yes      No       ");
    });
    // One key answers the save bar without Enter, while the meaning and the location each end with
    // Enter. Both are typed in small letters, shown that way on the screen, and stored as
    // capitals.
    console.key('Y').type("king").key(key::Enter).type("tor").key(key::Enter);
    console.type("first line").key(key::Enter).type("second line").key(key::Enter).type("third");
    console.check([](ScriptedConsole& c) {
        // The fields start one column after their labels' trailing blank.
        EXPECT_EQ(c.text(12, 3, 49), "Word's meaning:  king" + std::string(26, ' '));
        EXPECT_EQ(c.text(13, 3, 32), "Location annotation:  tor     ");
        EXPECT_EQ(c.text(14, 3, 35), "Comments:   (press Escape to end)");
        EXPECT_EQ(c.text(15, 3, 12), "first line");
        EXPECT_EQ(c.text(16, 3, 13), "second line");
        EXPECT_EQ(c.text(17, 3, 7), "third");
    });
    console.key(key::Escape);
    console.check([](ScriptedConsole& c) {  // the next pass starts clean, still in Hebrew
        EXPECT_EQ(c.text(9, 2, 79), std::string(78, ' '));
        EXPECT_EQ(c.text(5, 3, 29), "Current language: Hebrew   ");
        // Where the word went, and when a search finds it.
        EXPECT_EQ(c.text(24, 3, 79),
                  padded("Saved as record 1 of numerika.dat. Search finds it after maintenance, 7.", 77));
    });
    leave(console);
    EXPECT_TRUE(program.mainmenupass());

    // The arguments after the text are language 1, comment start 1 and comment count 1. Starts
    // count from 1, and the count is 1 although three lines were typed, because they are joined
    // before they are stored.
    WordRecord expected = word("MLK", 1, 1, 1);
    expected.setmeaning("KING");
    expected.setlocation("TOR");
    expected.value1 = 90;
    expected.value2 = 570;
    const auto bytes = readbytes(data("numerika.dat"));
    // One record takes 84 bytes, so this shows that exactly one was written. It must be an ASSERT,
    // as the fixed offsets below would otherwise read past the end.
    ASSERT_EQ(bytes.size(), 84u);
    const auto expectedbytes = expected.encode();
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(expectedbytes.begin(), expectedbytes.end()));
    EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 34), "KING");
    // These checks read the raw bytes, so a layout change made alike in encode() and in the
    // expected record still fails. Numbers are stored low byte first: 570 is 58 + 2 * 256.
    EXPECT_EQ(bytes[62] | bytes[63] << 8, 90);
    EXPECT_EQ(bytes[64] | bytes[65] << 8, 570);
    EXPECT_EQ(std::string(bytes.begin() + 70, bytes.begin() + 78), "TOR     ");
    // The three typed lines come back as one paragraph, which fits one line.
    EXPECT_EQ(readcomments(), std::vector<std::string>{padded("first line second line third", 76)});
    EXPECT_EQ(readbytes(data("numcalls.dat")).size(), 0u);

    // The next main menu counts the new word.
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(21, 12, 45), " 1 records in Hebrew / Greek file."); });
    // The second pass needs a key of its own: the first has used up the script, and the check
    // above adds no input.
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
}

// Each case leaves the save bar by a different key, capital N, Escape or small n, and all three
// must drop the word. Since nothing is ever stored, the cases can share one workspace and still
// expect empty files.
TEST_F(AnalyseScreen, ValuesOfEachLanguageAsShownAndNothingSavedOnNoOrEscape) {
    struct Case {
        int languagekey;  // in the language bar
        const char* word;
        int savekey;      // 'N' or Escape in the save bar
        std::vector<std::tuple<int, int, std::string>> shown;  // row, column, text
    };
    // ABA gives 1 + 2 + 1 = 4, and its second value shows as 0 because A has no final form. LOGOS
    // gives 30 + 70 + 3 + 70 + 200 = 373.
    const Case cases[] = {
        {key::Enter, "ABA", 'N', {{9, 3, "Normal value: 4    Value with final letters: 0 "}}},
        {'E',
         "MADRIAX",
         key::Escape,
         {{5, 3, "Current language: Enochian "},
          {9, 3, "Aurum Solis: 173 "},
          {9, 25, "Base-8: 296 "},
          {10, 3, "Greek Equivalents:   216 "},
          {11, 25, "Hebrew equivalents: 346 "},
          {15, 3, "B - Pa         C,K - Veh      G - Ged        D - Gal        F - Or"},
          {19, 3, "T - Gisg "}}},
        {'G',
         "LOGOS",
         'n',
         {{5, 3, "Current language: Greek    "},
          {9, 3, "Value: 373 "},
          {19, 3, "U - Upsilon    Ph - Phi       Ch - Chi       Ps - Psi       Om - Omega"}}},
    };
    for (const Case& k : cases) {
        ScriptedConsole console;
        NumMain program(console);
        program.startup();
        enter(console);
        console.key(k.languagekey).type(k.word).key(key::Enter);
        console.check([&k](ScriptedConsole& c) {
            // The last column is included, hence the - 1: "Value: 373 " has 11 characters and
            // covers columns 3 to 13. The trailing blank is part of the comparison, so a leftover
            // digit would fail.
            for (const auto& [row, col, text] : k.shown)
                EXPECT_EQ(c.text(row, col, col + static_cast<int>(text.size()) - 1), text) << k.word << " row " << row;
        });
        console.key(k.savekey);
        leave(console);
        EXPECT_TRUE(program.mainmenupass());
        // No key may be left over, which would mean that the screen ended before it had asked for
        // all of them.
        EXPECT_TRUE(console.scriptdone());
        EXPECT_EQ(readbytes(data("numerika.dat")).size(), 0u) << k.word;
        EXPECT_EQ(readbytes(data("numcalls.dat")).size(), 0u) << k.word;
    }
}

TEST_F(AnalyseScreen, StartsInHebrewEachTimeAndNoChngKeepsTheLanguage) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    enter(console);
    console.key('G').type("IAO").key(key::Enter).key('N');
    // This second word belongs to the same visit, as dropping the first returns to the language
    // bar. I 10, A 1 and O 70 give 81; in Hebrew the row would begin with "Normal value" instead.
    console.key(key::Enter).type("IAO").key(key::Enter);  // "No chng": still Greek
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(9, 3, 12), "Value: 81 "); });
    console.key('N');
    leave(console);
    EXPECT_TRUE(program.mainmenupass());
    enter(console);
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(5, 3, 29), "Current language: Hebrew   "); });
    leave(console);
    EXPECT_TRUE(program.mainmenupass());
}

TEST_F(AnalyseScreen, EmptyCommentSavesStartZeroAndTheEnochianFileGetsIt) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    enter(console);
    // The two bare Enters leave meaning and location empty, and Escape ends the comment before
    // anything is typed.
    console.key('E').type("Ts").key(key::Enter).key('Y').key(key::Enter).key(key::Enter).key(key::Escape);
    leave(console);
    EXPECT_TRUE(program.mainmenupass());
    const auto words = readwords("numcalls.dat");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].wordtext(), "Ts");  // the word keeps its case
    EXPECT_EQ(words[0].language, 2);
    EXPECT_EQ(words[0].value1, 300);
    // Real comment starts count from 1, so 0 stands for no comment. The workspace begins without
    // comment.dat, and an empty comment must not create it.
    EXPECT_EQ(words[0].commentstart, 0);
    EXPECT_EQ(words[0].commentcount, 0);
    EXPECT_FALSE(fs::exists(data("comment.dat")));
}

TEST_F(AnalyseScreen, AFullCommentAreaKeepsFiveLines) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    enter(console);
    std::string text;
    for (int i = 0; i < 50; ++i) text += "abcdefghi ";  // 500 characters: more than the area holds
    console.key(key::Enter).type("AB").key(key::Enter).key('Y').key(key::Enter).key(key::Enter);
    // The area has five lines of 76 columns, 380 characters in all, so the 500 typed here cannot
    // fit.
    console.type(text).key(key::Escape);
    leave(console);
    EXPECT_TRUE(program.mainmenupass());
    const auto words = readwords("numerika.dat");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].commentstart, 1);
    EXPECT_EQ(words[0].commentcount, 5);
    const auto lines = readcomments();
    ASSERT_EQ(lines.size(), 5u);
    // Seven words a line; what the area could not take is gone.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trimright(lines[i]), "abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi");
    // Seven words with their blanks take 69 columns and an eighth would need 79, hence seven a
    // line above. For the last line only the first six words are fixed; where the text is cut off
    // after them is left open.
    EXPECT_TRUE(lines[4].starts_with("abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi ")) << lines[4];
}

TEST_F(AnalyseScreen, AFullDataFileRefusesTheWordWithAMessage) {
    // The file is brought to its limit by size alone, 84 * 32767 = 2752428 bytes, without writing
    // real words. This has to happen before the program starts and looks at its files.
    fs::resize_file(data("numerika.dat"), std::uintmax_t{84} * 32767);
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    enter(console);
    console.key(key::Enter).type("MLK").key(key::Enter).key('Y').key(key::Enter).key(key::Enter).key(key::Escape);
    console.check([](ScriptedConsole& c) {
        // Only part of the message is compared, so the wording before it may change freely.
        EXPECT_NE(c.row(22).find("is full (32767 words)"), std::string::npos) << c.row(22);
    });
    leave(console);
    EXPECT_TRUE(program.mainmenupass());
    // An unchanged size shows that the refused word was not appended.
    EXPECT_EQ(fs::file_size(data("numerika.dat")), std::uintmax_t{84} * 32767);
}

}  // namespace
}  // namespace numerika::testing
