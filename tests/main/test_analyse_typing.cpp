// Typing a word on the Analyse screen: native letters go in as their
// transliteration, the values and the counted units follow every key, and
// after Enter the screen is the usual one.
#include "mainworkspace.h"

namespace numerika::testing {
namespace {

using AnalyseTyping = Workspace;

// Main menu item 2 and a language from the bar (Enter keeps Hebrew).
void analyse(ScriptedConsole& console, int languagekey) { console.key('A').key(languagekey); }

std::string body(std::string_view text) { return "\xBA" + padded(text, 78) + "\xBA"; }

TEST_F(AnalyseTyping, HebrewLettersShowTheirTransliterationAndValuesBeforeEnter) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    analyse(console, key::Enter);
    console.typeutf8("\xd7\xa9");  // shin
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(7, 21, 23), "Sh ");
        EXPECT_EQ(c.cursorcol(), 23);  // two cells taken
        EXPECT_EQ(c.row(9), body(" Normal value: 300    Value with final letters: 0 "));
        EXPECT_EQ(c.row(23), body(" Sh 300"));
    });
    console.typeutf8("\xd7\x9c\xd7\x95\xd7\x9d");  // lamed vav final mem
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(7, 21, 26), "ShLVM ");
        EXPECT_EQ(c.row(9), body(" Normal value: 376    Value with final letters: 936 "));
        EXPECT_EQ(c.row(23), body(" Sh 300  L 30  V 6  M 40"));
    });
    console.key(key::Backspace).key(key::Backspace);  // a larger value shrinks without leftovers
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(9), body(" Normal value: 330    Value with final letters: 0 "));
        EXPECT_EQ(c.row(23), body(" Sh 300  L 30"));
    });
    console.typeutf8("\xd7\x95\xd7\x9d").key(key::Enter);
    console.check([](ScriptedConsole& c) {
        // After Enter: the values of the screen, and nothing on row 23 but the bar's help.
        EXPECT_EQ(c.row(9), body(" Normal value: 376    Value with final letters: 936 "));
        EXPECT_EQ(c.text(22, 3, 17), "Save to disk:  ");
        EXPECT_EQ(c.text(24, 2, 79), std::string(78, ' '));
    });
    console.key('Y').type("peace").key(key::Enter).key(key::Enter).key(key::Escape);
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
    const auto words = readwords("numerika.dat");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].wordtext(), "ShLVM");
    EXPECT_EQ(words[0].value1, 376);
    EXPECT_EQ(words[0].value2, 936);
}

TEST_F(AnalyseTyping, LatinTypingShowsWhatCountedNothingAndAWordOfNoValueSaysSo) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    analyse(console, key::Enter);
    console.type("ShaLoM");
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(9), body(" Normal value: 340    Value with final letters: 900 "));
        EXPECT_EQ(c.row(23), body(" Sh 300  M 40   not counted: \"a\" \"Lo\""));
    });
    console.key(key::Enter).key('N');
    analyse(console, key::Enter);  // language bar of the next pass: No chng
    console.type("shlm").key(key::Enter);
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(9), body(" Normal value: 0    Value with final letters: 0 "));
        EXPECT_EQ(c.text(24, 3, 74), "No letter of this word has a value: letters are capitals, pairs like Sh.");
        EXPECT_EQ(c.text(22, 3, 17), "Save to disk:  ");
    });
    console.key('Y').key(key::Enter).key(key::Enter).key(key::Escape);  // it can still be saved
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
    ASSERT_EQ(readwords("numerika.dat").size(), 1u);
    EXPECT_EQ(readwords("numerika.dat")[0].wordtext(), "shlm");
}

TEST_F(AnalyseTyping, LettersTheLanguageLacksAreRefusedWithABeepAndAMessage) {
    struct RefusalCase {
        int languagekey;
        const char* typed;  // UTF-8, the last character refused
        const char* field;
        const char* message;
    };
    const RefusalCase cases[] = {
        {key::Enter, "\xd7\x90\xce\xb1", "A ", "A Greek letter cannot be typed in a Hebrew word."},
        {'G', "\xce\xbb\xd7\x90", "L ", "A Hebrew letter cannot be typed in a Greek word."},
        {'G', "\xce\xb1\xcf\xa1", "A ", "Sampi has no letter in the Greek transliteration."},
        {'E', "M\xce\xb1", "M ", "An Enochian word is typed in Latin letters."},
    };
    for (const auto& k : cases) {
        ScriptedConsole console;
        NumMain program(console);
        program.startup();
        analyse(console, k.languagekey);
        console.typeutf8(k.typed);
        console.check([&k](ScriptedConsole& c) {
            EXPECT_EQ(c.text(7, 21, 22), k.field) << k.message;
            EXPECT_EQ(c.row(24), body(std::string(" ") + k.message)) << k.message;
            ASSERT_EQ(c.tones().size(), 1u) << k.message;
            EXPECT_EQ(c.tones()[0].hz, 999);
        });
        console.type("B");  // the next character taken blanks the message
        console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(24, 2, 79), std::string(78, ' ')); });
        console.key(key::Enter).key('N').key(key::Escape);
        EXPECT_TRUE(program.mainmenupass());
    }
}

TEST_F(AnalyseTyping, AUnitThatDoesNotFitTheFullFieldIsRefused) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    analyse(console, key::Enter);
    console.type(std::string(29, 'A')).typeutf8("\xd7\xa9\xd7\x91").key(key::Enter);  // shin, then bet
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(7, 21, 50), std::string(29, 'A') + "B");
        ASSERT_EQ(c.tones().size(), 1u);
        EXPECT_EQ(c.tones()[0].hz, 777);
    });
    console.key('N').key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
}

}  // namespace
}  // namespace numerika::testing
