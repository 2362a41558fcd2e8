// No byte of a text field reaches the terminal as a control character: the
// renderer's output, read back by a strict terminal that knows only the
// renderer's own sequences, shows every one of the 256 codes as its code
// page 437 glyph, in full repaints and in any mix of changed cells, and so
// do the real screens of nummain showing a stored record and typed text
// that hold every code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadWorkspace.h"
#include "MiniTerminal.h"
#include "RandomDriver.h"
#include "main/NumMain.h"
#include "platform/Keys.h"
#include "platform/ScriptedConsole.h"
#include "platform/cp437.h"
#include "platform/terminal/AnsiRenderer.h"

using namespace numerika;
using namespace numerika::load;

namespace {

// The glyph and colours the terminal must show for a cell.
void expectshown(const MiniTerminal& term, int row, int col, Cell want, const std::string& where) {
    const TermGlyph& got = term.at(row, col);
    ASSERT_EQ(got.glyph, cp437::drawable(want.ch)) << where << ": code " << int(want.ch) << " at " << row << "," << col;
    ASSERT_EQ(got.fg, biostoansi(want.attr & 0x0F)) << where << ": attribute " << int(want.attr) << " at " << row << "," << col;
    ASSERT_EQ(got.bg, biostoansi((want.attr >> 4) & 0x07)) << where << ": attribute " << int(want.attr) << " at " << row << "," << col;
}

void expectclean(const MiniTerminal& term, const std::string& where) {
    for (const std::string& e : term.errors()) ADD_FAILURE() << where << ": " << e;
}

// Renders the screen once in full through a fresh renderer and checks
// every cell on the strict terminal.
void expectscreenshown(const ScreenBuffer& screen, bool sixteen, const std::string& where) {
    AnsiRenderer renderer(sixteen, true);
    std::string out;
    renderer.render(screen, CursorView{25, 80, false}, std::nullopt, out);
    MiniTerminal term;
    term.feed(out);
    expectclean(term, where);
    for (int r = 1; r <= ScreenRows; ++r)
        for (int c = 1; c <= ScreenCols; ++c) expectshown(term, r, c, screen.get(r, c), where);
}

std::string bytes(int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace

TEST(TerminalBytes, EveryCodeInEveryColourIsDrawnAsItsGlyph) {
    ScreenBuffer screen;
    for (int i = 0; i < ScreenRows * ScreenCols; ++i)
        screen.set(i / ScreenCols + 1, i % ScreenCols + 1,
                   Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>((i / 256 * 37 + i) % 256)});
    expectscreenshown(screen, true, "16 colours");
    expectscreenshown(screen, false, "8 colours");
}

TEST(TerminalBytes, TheCheckingTerminalRefusesWhatARawByteWouldDo) {
    const std::vector<std::string> raw{"\x07",           "A\x9b" "2J",   "\xc2\x9b",          "\x1b]2;PWNED\x07",
                                       "\x1b[?1049l",    "\x1b" "c",     "\xe2\x95",          "\xc0\x80",
                                       "\x0e",           "\x7f",         "\x1b[2K",            "\xed\xa0\x80"};
    for (const std::string& bytes : raw) {
        MiniTerminal term;
        term.feed(bytes);
        EXPECT_FALSE(term.errors().empty()) << "accepted: " << ::testing::PrintToString(bytes);
    }
    MiniTerminal term;
    term.feed("\x1b[0m\x1b[H\x1b[2J\x1b[3;4H\x1b[93;44m\xe2\x95\x94\x1b[2Cx\x1b[3 q\x1b[?25l");
    EXPECT_TRUE(term.errors().empty()) << term.errors().front();
    EXPECT_EQ(term.at(3, 4).glyph, U'\u2554');
    EXPECT_EQ(term.at(3, 7).glyph, U'x');
    EXPECT_EQ(term.at(3, 4).fg, 11);
    EXPECT_EQ(term.at(3, 4).bg, 4);
}

TEST(TerminalBytes, ChangedCellsCursorAndPointerNeverSendAControlCharacter) {
    SplitMix random(7);
    ScreenBuffer screen;
    AnsiRenderer renderer(true, true);
    MiniTerminal term;
    for (int frame = 0; frame < 400; ++frame) {
        const int changes = random.chance(5) ? 2000 : random.below(60);
        for (int k = 0; k < changes; ++k)
            screen.set(1 + random.below(ScreenRows), 1 + random.below(ScreenCols),
                       Cell{static_cast<std::uint8_t>(random.below(256)), static_cast<std::uint8_t>(random.below(256))});
        const CursorView cursor{1 + random.below(ScreenRows), 1 + random.below(ScreenCols), random.chance(50),
                                random.below(8), 7};
        std::optional<PointerView> pointer;
        if (random.chance(60)) pointer = PointerView{1 + random.below(ScreenRows), 1 + random.below(ScreenCols)};
        if (frame == 200) renderer.invalidate();  // a resize in the middle
        std::string out;
        renderer.render(screen, cursor, pointer, out);
        screen.cleardamage();
        term.feed(out);
        const std::string where = "frame " + std::to_string(frame);
        expectclean(term, where);
        for (int r = 1; r <= ScreenRows; ++r)
            for (int c = 1; c <= ScreenCols; ++c) {
                const Cell under = screen.get(r, c);
                const bool pointed = pointer && pointer->row == r && pointer->col == c;
                expectshown(term, r, c, pointed ? pointercell(under, *pointer) : under, where);
            }
        EXPECT_EQ(term.cursorvisible(), cursor.visible) << where;
        if (cursor.visible) {
            EXPECT_EQ(term.cursorrow(), cursor.row) << where;
            EXPECT_EQ(term.cursorcol(), cursor.col) << where;
        }
        if (HasFailure()) return;
    }
}

namespace {

// A record whose text fields and comment lines hold every code from 1 to
// 255 between them, with escape sequences that would retitle, clear or
// reset a terminal if they got through.
struct ControlRecord {
    WordRecord record;
    std::vector<std::string> comments;
    ControlRecord() {
        record.setword("A" + bytes(1, 29));
        record.setmeaning(std::string("\x1e\x1f\x7f\x9b\xff", 5) + bytes(128, 152));
        record.setlocation(bytes(153, 160));
        record.language = LanguageCode::Hebrew;
        comments = {bytes(161, 236),
                    bytes(237, 255) + "\x1b]2;PWNED\x07\x1b[2J\x9b?25l\x9d" "0;X\x9c\x1b" "c\x0e\x0f\x05",
                    bytes(1, 31) + "\x7f" + bytes(30, 60),
                    "\x90q\x9c\x98x\x9c\x9e\x9f\x8d\x8e\x8f\x84\x85\x88 plain text after them",
                    bytes(100, 175)};
        record.commentstart = 1;
        record.commentcount = 5;
    }
};

}  // namespace

TEST(TerminalBytes, AStoredRecordWithEveryCodeIsShownAsGlyphs) {
    LoadWorkspace ws("bytes-stored");
    const ControlRecord control;
    ws.fillrecords({control.record}, {}, control.comments);

    ScriptedConsole console;
    bool checked = false;
    console.key('S').key('1').type("A").key(key::Enter);
    // Past the "nearest displayed" notice to the record display.
    std::function<void(ScriptedConsole&)> atrecord = [&](ScriptedConsole& c) {
        if (c.row(22).find("Next") == std::string::npos) {
            c.key(key::Enter).check(atrecord);
            return;
        }
        checked = true;
        // The codes really are in the cells, not replaced before the renderer.
        EXPECT_EQ(c.text(6, 9, 38), std::string(control.record.word.data(), WordWidth));
        EXPECT_EQ(c.text(8, 12, 41), std::string(control.record.meaning.data(), MeaningWidth));
        EXPECT_EQ(c.text(13, 13, 20), std::string(control.record.location.data(), LocationWidth));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(trimright(c.text(15 + i, 3, 78)), trimright(control.comments[static_cast<std::size_t>(i)]));
        expectscreenshown(c.screen(), true, "record display");
        expectscreenshown(c.screen(), false, "record display, 8 colours");
    };
    console.check(atrecord);
    NumMain program(console);
    EXPECT_THROW(program.run(), ScriptExhausted);
    EXPECT_TRUE(checked) << console.dump();
}

TEST(TerminalBytes, TypedCodesInTheWordAndCommentEditorsAreShownAsGlyphs) {
    LoadWorkspace ws("bytes-typed");
    ws.fillrecords({}, {}, {});

    ScriptedConsole console;
    bool checked = false;
    console.key('A').key(key::Enter);               // analyse, language unchanged
    console.type(bytes(128, 157)).key(key::Enter);  // a word of 30 high codes
    console.key('Y');                               // save it
    console.type(bytes(158, 187)).key(key::Enter).type(bytes(188, 195)).key(key::Enter);
    std::string typed;
    for (int code = 1; code <= 255; ++code)
        if (code != key::Backspace && code != key::Enter && code != key::Escape) typed.push_back(static_cast<char>(code));
    console.type(typed);
    console.check([&](ScriptedConsole& c) {
        checked = true;
        EXPECT_EQ(c.text(7, 21, 50), bytes(128, 157));
        int high = 0;  // the editor takes every code from 128 up (control codes are its keys)
        for (int r = 15; r <= 19; ++r)
            for (int col = 3; col <= 78; ++col) high += c.cell(r, col).ch >= 128;
        EXPECT_EQ(high, 128);
        expectscreenshown(c.screen(), true, "comment editor");
    });
    console.key(key::Escape);
    NumMain program(console);
    EXPECT_THROW(program.run(), ScriptExhausted);
    EXPECT_TRUE(checked) << console.dump();
}
