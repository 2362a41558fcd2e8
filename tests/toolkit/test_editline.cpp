// The line editor on the scripted console: keys, cursor offset, exit codes,
// beeps and the Ctrl+Q y sequence.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ScriptedConsole.h"
#include "toolkit/editline.h"
#include "toolkit/keycode.h"

using namespace numerika;

namespace {

constexpr int Row = 5;
constexpr int Col = 10;

// EDITLINE never changes the width of a field, so text must be as long as entry. The offset runs
// from 0 to that width, one past the last character.
struct LineCase {
    const char* name;
    std::string entry;
    std::vector<int> keys;  // ends with the finishing key
    std::string text;
    int offset;  // final cursor offset from the field start
    int exitcode;
    std::vector<int> tones;
};

std::vector<int> repeat(int k, int n) { return std::vector<int>(static_cast<std::size_t>(n), k); }

// A braced list cannot be an operand of +, so the tables spell out std::vector<int>{...} on the
// right.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct EditRun {
    std::string text;
    // No case expects 99, so a run in which EDITLINE leaves the exit code unset is noticed.
    int exitcode = 99;
    int offset = 0;
    std::vector<int> tones;
};

EditRun runeditline(ScriptedConsole& con, std::string text) {
    EditRun r;
    // The field begins wherever the cursor stands on entry, so the cursor is placed first. The
    // offset below is measured from the same column.
    con.locate(Row, Col);
    EDITLINE(con, text, r.exitcode);
    r.text = text;
    r.offset = con.cursorcol() - Col;
    for (const auto& t : con.tones()) r.tones.push_back(t.hz);
    return r;
}

}  // namespace

TEST(KeyCode, WaitsForTheNextKeyAndReturnsItsCode) {
    ScriptedConsole con;
    con.keys({key::CtrlLeft, 'a'});
    EXPECT_EQ(KEYCODE(con), 29440);
    EXPECT_EQ(KEYCODE(con), 'a');
    // Both keys are used up by now, and an empty script throws instead of waiting for ever.
    EXPECT_THROW(KEYCODE(con), ScriptExhausted);
}

TEST(EditLine, KeyTable) {
    using namespace key;
    // End and Right stop on the last character, and typing there moves past it: in "abc", End goes
    // to offset 2, and 'Z' pushes the c out and leaves offset 3. Another character then beeps 777
    // and changes nothing. Ctrl+Q stays armed over keys that are not characters, such as Left, but
    // a character other than 'y' ends it.
    const std::vector<LineCase> cases = {
        {"insert moves the rest right", "ab   ", {Right, 'X', Enter}, "aXb  ", 2, 0, {}},
        {"backspace removes before the cursor", "ab   ", {Right, 'X', Backspace, Enter}, "ab   ", 1, 0, {}},
        {"backspace at the start does nothing", "ab   ", {Backspace, Enter}, "ab   ", 0, 0, {}},
        {"delete removes under the cursor", "ab   ", {Delete, Enter}, "b    ", 0, 0, {}},
        {"insert drops the last character", "abcde", {'X', Enter}, "Xabcd", 1, 0, {}},
        {"overwrite replaces", "abcde", {Insert, 'X', 'Y', Enter}, "XYcde", 2, 0, {}},
        {"typing into the last position passes the end", "abc", {End, 'Z', Enter}, "abZ", 3, 0, {}},
        {"past the end a character beeps 777", "abc", {End, 'Z', 'Q', Enter}, "abZ", 3, 0, {777}},
        {"backspace from past the end", "abc", {End, 'Z', Backspace, Enter}, "ab ", 2, 0, {}},
        {"right stops at the last position", "abc", repeat(Right, 5) + std::vector<int>{Enter}, "abc", 2, 0, {}},
        {"left stops at 0", "abc", {Right, Left, Left, Enter}, "abc", 0, 0, {}},
        {"home and end", "abc  ", {End, Home, Right, Enter}, "abc  ", 1, 0, {}},
        {"ctrl+left to the previous word", "one two three", repeat(Right, 5) + std::vector<int>{CtrlLeft, Enter},
         "one two three", 0, 0, {}},
        {"ctrl+right to the next word", "one two three", repeat(Right, 5) + std::vector<int>{CtrlRight, Enter},
         "one two three", 8, 0, {}},
        {"ctrl+left from a word start", "one two three", repeat(Right, 8) + std::vector<int>{CtrlLeft, Enter},
         "one two three", 4, 0, {}},
        {"ctrl+right stops at the last position", "one two  ", repeat(Right, 5) + std::vector<int>{CtrlRight, Enter},
         "one two  ", 8, 0, {}},
        {"ctrl+y blanks the field", "abc", {Right, CtrlY, Enter}, "   ", 0, 0, {}},
        {"ctrl+q y deletes to the end", "abcdefgh", {Right, Right, Right, CtrlQ, 'y', Enter}, "abc     ", 3, 0, {}},
        {"the prefix survives a non-character key", "abcdefgh", repeat(Right, 4) + std::vector<int>{CtrlQ, Left, 'y', Enter},
         "abc     ", 3, 0, {}},
        {"in overwrite mode too", "abcdefgh", {Insert, Right, CtrlQ, 'y', Enter}, "a       ", 1, 0, {}},
        {"a character disarms the prefix", "abcdefgh", {CtrlQ, 'x', 'y', Enter}, "xyabcdef", 2, 0, {}},
        {"an upper-case Y is only a character", "abcdefgh", {CtrlQ, 'Y', Enter}, "Yabcdefg", 1, 0, {}},
        {"ctrl+q y past the end blanks the last character", "abc", {End, 'Z', CtrlQ, 'y', Enter}, "ab ", 2, 0, {777}},
        {"other keys beep 999", "abc", {Tab, F1, PageUp, 'x', Enter}, "xab", 1, 0, {999, 999, 999}},
        {"up leaves with 1", "abc", {'x', Up}, "xab", 1, 1, {}},
        {"down leaves with -1", "abc", {Down}, "abc", 0, -1, {}},
        {"code 255 is an ordinary character", "abc", {255, Enter}, "\xff" "ab", 1, 0, {}},
    };
    for (const auto& c : cases) {
        // A new console for each case keeps tones and keys from one case out of the next.
        ScriptedConsole con;
        for (int k : c.keys) con.key(k);
        const EditRun r = runeditline(con, c.entry);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.offset, c.offset) << c.name;
        EXPECT_EQ(r.exitcode, c.exitcode) << c.name;
        EXPECT_EQ(r.tones, c.tones) << c.name;
        // This fails if the editor left before it took the finishing key.
        EXPECT_TRUE(con.scriptdone()) << c.name;
    }
}

TEST(EditLine, EscapeRestoresTheEntryTextAndInsertModeButDoesNotLeave) {
    ScriptedConsole con;
    // In insert mode "xy" gives "xyabc"; after Insert the 'z' replaces the a, giving "xyzbc".
    // Escape must undo both the text and the mode.
    con.type("xy").keys({key::Insert, 'z', key::Escape});
    con.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(Row), std::string(Col - 1, ' ') + "abcde");
        EXPECT_EQ(c.cursorcol(), Col);
        EXPECT_EQ(c.cursorstart(), 6);  // insert mode again
    });
    con.keys({'Q', key::Enter});
    const EditRun r = runeditline(con, "abcde");
    // In overwrite mode the same key would give "Qbcde".
    EXPECT_EQ(r.text, "Qabcd");  // inserted, not overwritten
    EXPECT_EQ(r.exitcode, 0);
}

TEST(EditLine, ShowsTheFieldAndTheCursorShapeOfTheMode) {
    ScriptedConsole con;
    con.color(14, 1);
    con.keys({'a'});
    con.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(Row, Col, Col + 4), "aone ");
        // The background 1 is the high half of the byte and the foreground 14 the low half.
        EXPECT_EQ(c.attrat(Row, Col + 1), 0x1E);  // the colour current on entry
        EXPECT_TRUE(c.cursorvisible());
        EXPECT_EQ(c.cursorcol(), Col + 1);
        EXPECT_EQ(c.cursorstart(), 6);
        EXPECT_EQ(c.cursorend(), 7);
    });
    con.key(key::Insert);
    con.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.cursorstart(), 1);
        EXPECT_EQ(c.cursorend(), 7);
    });
    con.key(key::Enter);
    const EditRun r = runeditline(con, "one  ");
    EXPECT_EQ(r.text, "aone ");
    // EDITLINE leaves the cursor visible on the field's row, unlike EDITTEST, which hides it and
    // puts it back.
    EXPECT_TRUE(con.cursorvisible());
    EXPECT_EQ(con.cursorrow(), Row);
}

TEST(EditLine, AnEmptyFieldOnlyBeepsAndLeaves) {
    ScriptedConsole con;
    con.keys({'a', key::End, key::Right, key::CtrlQ, 'y', key::Delete, key::Enter});
    const EditRun r = runeditline(con, "");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.offset, 0);
    // The two beeps come from the 'a' and from the 'y' after Ctrl+Q; End, Right and Delete are
    // silent in a field of width 0.
    EXPECT_EQ(r.tones, (std::vector<int>{777, 777}));
}

TEST(EditLine, AnyKeySequenceKeepsTheWidthAndTheCursorInTheField) {
    // Enter, Up and Down are left out because they would end the editor before the script does.
    // Escape may stay, since it only restores the field.
    const std::vector<int> pool = {'a', 'y', ' ', 255, key::Insert, key::Backspace, key::Delete, key::Left,
                                   key::Right, key::Home, key::End, key::CtrlLeft, key::CtrlRight, key::CtrlY,
                                   key::CtrlQ, key::Escape, key::Tab};
    // The sequence of mt19937 for a given seed is fixed by the standard, and the plain remainder
    // below keeps the choice of keys the same on every platform.
    std::mt19937 gen(7);
    for (int round = 0; round < 200; ++round) {
        // The widths run from 2 to 10, so very short fields are covered as well.
        const std::string entry = std::string(static_cast<std::size_t>(round % 9), 'w') + " x";
        ScriptedConsole con;
        for (int k = 0; k < 60; ++k) {
            con.key(pool[gen() % pool.size()]);
            con.check([&entry](ScriptedConsole& c) {
                // A failed ASSERT inside this lambda returns from the lambda only; the editor goes
                // on with the remaining keys.
                ASSERT_GE(c.cursorcol(), Col);
                ASSERT_LE(c.cursorcol(), Col + static_cast<int>(entry.size()));
            });
        }
        con.key(key::Enter);
        const EditRun r = runeditline(con, entry);
        ASSERT_EQ(r.text.size(), entry.size()) << "round " << round;
        ASSERT_EQ(r.exitcode, 0);
    }
}

namespace {

// A filter like a word field's: x takes two cells, ! is refused, and one
// character that code page 437 lacks (shin) is taken as two letters.
std::optional<std::string> twocellfilter(int k, char32_t codepoint) {
    // This test has to come first: key::Character is no character code itself, and the cast at the
    // end would cut it down to some byte. An empty result makes the editor refuse the key.
    if (k == key::Character) return codepoint == U'\u05E9' ? std::optional<std::string>("Sh") : std::nullopt;
    if (k == '!') return std::nullopt;
    if (k == 'x') return "XX";
    return std::string(1, static_cast<char>(k));
}

}  // namespace

TEST(EditLine, AFilterPutsWholeUnitsInAndRefusesWhatDoesNotFit) {
    struct FilterCase {
        const char* name;
        std::string entry;
        std::vector<int> keys;
        std::string text;
        int offset;
        std::vector<int> tones;
    };
    // A result goes in whole or not at all: with "abc" in a field of 4 there is one free cell, so
    // the two for 'x' do not fit and the tone is 777, while a refusal gives 999. Once in, the
    // cells are independent, and Backspace removes one X, not the pair.
    const FilterCase cases[] = {
        {"two cells", "     ", {'a', 'x', 'b', key::Enter}, "aXXb ", 4, {}},
        {"refused", "     ", {'a', '!', 'b', key::Enter}, "ab   ", 2, {999}},
        {"does not fit at the end", "    ", {'a', 'b', 'c', 'x', key::Enter}, "abc ", 3, {777}},
        {"fits exactly", "    ", {'a', 'b', 'x', key::Enter}, "abXX", 4, {}},
        {"overwrite takes two cells", "abcd", {key::Insert, 'x', key::Enter}, "XXcd", 2, {}},
        {"insert pushes the tail off", "abcd", {key::Right, 'x', key::Enter}, "aXXb", 3, {}},
        {"backspace takes one cell", "    ", {'x', key::Backspace, key::Enter}, "X   ", 1, {}},
    };
    for (const auto& c : cases) {
        ScriptedConsole con;
        for (int k : c.keys) con.key(k);
        std::string text = c.entry;
        int exitcode = 99;
        con.locate(Row, Col);
        // The filter is the first part of FieldInput; the empty second part means that no one is
        // told of changes.
        EDITLINE(con, text, exitcode, FieldInput{twocellfilter, {}});
        std::vector<int> tones;
        for (const auto& t : con.tones()) tones.push_back(t.hz);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(con.cursorcol() - Col, c.offset) << c.name;
        EXPECT_EQ(tones, c.tones) << c.name;
        EXPECT_EQ(exitcode, 0) << c.name;
    }
}

TEST(EditLine, CharactersTheCodePageLacksReachOnlyAFilteredField) {
    // Shin, then alpha (code page 437 code 224 with its code point).
    ScriptedConsole con;
    con.typeutf8("\xd7\xa9\xce\xb1").key(key::Enter);
    std::string text(6, ' ');
    int exitcode = 0;
    std::vector<std::string> seen;
    std::vector<char32_t> points;
    // The filter records the code point and passes the key on. Enter adds no entry, so it does not
    // go through the filter.
    const FieldInput input{[&points](int k, char32_t u) {
                               points.push_back(u);
                               return twocellfilter(k, u);
                           },
                           [&seen](const std::string& t) { seen.push_back(t); }};
    con.locate(Row, Col);
    EDITLINE(con, text, exitcode, input);
    EXPECT_EQ(text, "Sh\xE0   ");
    EXPECT_EQ(points, (std::vector<char32_t>{U'\u05E9', U'\u03B1'}));
    // The two letters for the shin arrive in one step, so the listener never sees the field with
    // half of them, and it gets the full width with its blanks.
    EXPECT_EQ(seen, (std::vector<std::string>{"Sh    ", "Sh\xE0   "}));  // after each key
    EXPECT_FALSE(con.unicodekeys());  // back as it was

    // The plain editor never sees the shin: the console refuses it.
    ScriptedConsole plain;
    plain.typeutf8("\xd7\xa9").type("a").key(key::Enter);
    std::string field(3, ' ');
    plain.locate(Row, Col);
    EDITLINE(plain, field, exitcode);
    EXPECT_EQ(field, "a  ");
    // An ASSERT is needed here because the next line reads the first tone.
    ASSERT_EQ(plain.tones().size(), 1u);
    EXPECT_EQ(plain.tones()[0].hz, 999);
}
