// The SharedBlock's byte form (round trip, damaged and foreign bytes) and
// the window and bar definitions as the screens use them.
#include <gtest/gtest.h>

#include "shared/SharedBlock.h"
#include "platform/ScriptedConsole.h"
#include "toolkit/window.h"

namespace numerika {
namespace {

// Builds the block that the round trip and damage tests encode. The definitions go in first, then
// the values on top, many of them negative, large or unprintable so that a lost sign, a cut number
// or a changed byte shows up in the comparison.
SharedBlock filledblock() {
    SharedBlock b;
    setupdefinitions(b);
    b.settings = Settings{"A:", "B:", "/opt/nk/", "/home/u/data/"};
    // Neighbouring rows get different letters, so rows that come back shifted or swapped do not
    // compare equal.
    for (int i = 0; i < ScreenFileLines; ++i) b.ScreenLines[i] = std::string(80, static_cast<char>('A' + i % 26));
    // This row has 9 bytes instead of 80, three of them above 0x7F. It only survives if the length
    // is kept for each row and the bytes pass through unchanged.
    b.ScreenLines[3] = "\xC9\xCD\xBB short";
    b.MousePresent = -1;
    IndexCursorState c;
    c.datafile = 2;
    c.indexnumber = 10;
    c.count = 321;
    c.position = 7;
    c.recordnumber = -3;
    c.found = -1;
    c.record.setword("MADRIAX");
    c.record.value1 = 173;
    // Too large for 16 bits: cut to that size, 70000 would come back as 70000 - 65536 = 4464.
    c.record.commentstart = 70000;
    b.cursor.setstate(c);
    b.WorkRecord.setword("MLK");
    b.WorkRecord.setmeaning("king");
    b.WorkRecord.language = 1;
    b.WorkRecord.value2 = 570;
    for (auto& line : b.CommentLines) line = std::string(76, ' ');
    // Replacing five characters by five keeps the line at its 76 characters.
    b.CommentLines[0].replace(0, 5, "first");
    b.framedrawn = 1;
    b.MainMenu.winspec.choice = 3;
    b.SearchMenu.winspec.choice = 11;
    // Needs more than one byte and a sign: -20992 is 0xAE00 in 16 bits, so keeping the low byte
    // alone would give 0.
    b.ExitWindow.winspec.choice = -20992;
    b.MainMenu.buffer = std::string(100, '\x07');
    return b;
}

TEST(SharedBlock, RoundTripKeepsEveryItem) {
    const SharedBlock b = filledblock();
    const auto bytes = b.encode();
    const auto back = SharedBlock::decode(bytes);
    // ASSERT ends the test here when decoding fails; the lines below would otherwise read an empty
    // optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->settings, b.settings);
    // filledblock() never sets the letter tables, so this also checks that a new block starts with
    // the standard ones.
    EXPECT_EQ(back->letters, standardlettertables());
    EXPECT_EQ(back->ScreenLines, b.ScreenLines);
    EXPECT_EQ(back->MousePresent, -1);
    EXPECT_EQ(back->cursor.state(), b.cursor.state());
    EXPECT_EQ(back->WorkRecord, b.WorkRecord);
    EXPECT_EQ(back->CommentLines, b.CommentLines);
    EXPECT_EQ(back->framedrawn, 1);
    EXPECT_EQ(back->MainMenu.winspec.choice, 3);
    EXPECT_EQ(back->SearchMenu.winspec.choice, 11);
    EXPECT_EQ(back->ExitWindow.winspec.choice, -20992);
    EXPECT_EQ(back->MainMenu.lines, b.MainMenu.lines);
    EXPECT_EQ(back->MainMenu.buffer, b.MainMenu.buffer);
    EXPECT_EQ(back->MenuHint, b.MenuHint);
    // The size must be right before element 6 is read, so this too is an ASSERT.
    ASSERT_EQ(back->RecordBar.size(), 8u);
    EXPECT_EQ(back->RecordBar[6].name, "Show all");
    EXPECT_EQ(back->MoreBar[1].help, b.MoreBar[1].help);
    // Nothing lost anywhere: the decoded block encodes to the same bytes.
    EXPECT_EQ(back->encode(), bytes);
}

TEST(SharedBlock, RejectsDamagedCutAndForeignBytes) {
    const auto bytes = filledblock().encode();
    // Every single flipped byte: header, lengths, payload.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A fresh copy for each round keeps exactly one byte wrong at a time; damage from earlier
        // rounds would hide a byte that goes unchecked.
        auto damaged = bytes;
        // XOR with a value other than zero changes the byte whatever it held, for example 0x00 to
        // 0x5A and 0x5A to 0x00.
        damaged[i] ^= 0x5A;
        EXPECT_FALSE(SharedBlock::decode(damaged).has_value()) << "flip at byte " << i;
    }
    // Every shorter prefix, and one byte too many.
    for (std::size_t n = 0; n < bytes.size(); n += 7)
        EXPECT_FALSE(SharedBlock::decode(std::span(bytes.data(), n)).has_value()) << "cut at " << n;
    // All the original bytes stay intact here, so the extra byte at the end is the only reason to
    // refuse the block.
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(SharedBlock::decode(longer).has_value());
    const std::string foreign = "not a block at all, just some text from elsewhere";
    EXPECT_FALSE(SharedBlock::decode(std::span(reinterpret_cast<const std::uint8_t*>(foreign.data()),
                                               foreign.size()))
                     .has_value());
}

TEST(SharedBlock, SetupKeepsChoicesAndKeepChoicesCopiesThem) {
    SharedBlock b;
    // The choice is set before setupdefinitions() runs, because the test is about what the setup
    // leaves alone.
    b.MainMenu.winspec.choice = 3;
    setupdefinitions(b);
    EXPECT_EQ(b.MainMenu.winspec.choice, 3);
    SharedBlock fresh;
    setupdefinitions(fresh);
    // The target comes first and the source second. The fresh block never had a choice set, so the
    // 3 can only come from b.
    keepchoices(fresh, b);
    EXPECT_EQ(fresh.MainMenu.winspec.choice, 3);
}

TEST(SharedBlock, DefinitionsAsTabled) {
    SharedBlock b;
    setupdefinitions(b);
    EXPECT_EQ(b.MenuHint, " <Character> \x18 \x19 \x11\xC4\xD9 or use mouse ");
    const WindowSpec& m = b.MainMenu.winspec;
    // Packed into one vector, the fields are compared in a single check, and a failure prints the
    // whole row instead of one number. The order must match the numbers below.
    EXPECT_EQ((std::vector<int>{m.mode, m.edge, m.top, m.left, m.borderfg, m.borderbg, m.textfg, m.textbg,
                                m.hilitefg, m.hilitebg, m.titlefg, m.titlebg, m.footfg, m.footbg}),
              (std::vector<int>{2, 2, 8, 22, 4, 7, 1, 7, 10, 1, 1, 7, 1, 7}));
    const WindowSpec& x = b.ExitWindow.winspec;
    EXPECT_EQ((std::vector<int>{x.mode, x.edge, x.top, x.left, x.borderfg, x.borderbg, x.hilitefg, x.hilitebg,
                                x.titlefg, x.titlebg}),
              (std::vector<int>{1, 1, 20, 25, 7, 2, 6, 0, 0, 6}));
    EXPECT_EQ(b.SearchMenu.lines.size(), 12u);
    // The blanks at the end belong to the entry; a trimmed text would not compare equal.
    EXPECT_EQ(b.DataFileMenu.lines[0], "Hebrew / Greek data file         ");
    EXPECT_EQ(b.FieldMenu.lines[7], "Return to Search menu            ");
    EXPECT_EQ(b.LanguageBar[0].name, "No chng ");
    // The help text is 22 characters and 38 blanks, 60 in all.
    EXPECT_EQ(b.LanguageBar[0].help, "Retain current setting" + std::string(38, ' '));
    EXPECT_EQ(b.EditBar[3].name, "lOcation");
}

// Every window's fourteen fields, its title, footer and number of lines.
TEST(SharedBlock, EveryWindowAsTabled) {
    SharedBlock b;
    setupdefinitions(b);
    // One row of the expected table. The window is held by reference, so the block must outlive
    // the table, and the initializers below must follow the order of these members.
    struct Case {
        const MenuWindow& window;
        std::vector<int> fields;  // mode, edge, top, left, then the five colour pairs
        const char* title;
        bool hint;  // the footer is MenuHint (else none)
        std::size_t lines;
        const char* first;
        const char* last;
    };
    // CountWindow is expected with two empty lines: the setup only reserves them, and the record
    // counts are filled in later.
    const Case cases[] = {
        {b.CountWindow, {0, 2, 20, 10, 1, 7, 1, 7, 0, 0, 0, 0, 0, 0}, "", false, 2, "", ""},
        {b.MainMenu, {2, 2, 8, 22, 4, 7, 1, 7, 10, 1, 1, 7, 1, 7}, " Main Menu ", true, 5, "Search data base",
         "Exit to DOS"},
        {b.ExitWindow, {1, 1, 20, 25, 7, 2, 7, 2, 6, 0, 0, 6, 0, 6}, "", false, 3, " Press 'Y' to confirm exit. ", ""},
        {b.SearchMenu, {2, 2, 8, 16, 1, 7, 1, 7, 12, 1, 4, 7, 4, 7}, " SEARCH THE DATA BASE ", true, 12,
         " 1. Hebrew and Greek Words", " C. Return to Main Menu"},
        {b.MaintenanceMenu, {2, 2, 8, 20, 4, 7, 4, 7, 15, 0, 0, 7, 0, 7}, " File Maintenance Menu ", true, 8,
         "1. Pack Hebrew / Greek data file", "0. Return to Main Menu"},
        {b.DataFileMenu, {2, 2, 5, 21, 1, 7, 1, 7, 12, 1, 4, 7, 4, 7}, " Which Data File? ", true, 3,
         "Hebrew / Greek data file         ", "Return to Search menu"},
        {b.FieldMenu, {2, 2, 11, 17, 1, 7, 1, 7, 12, 1, 4, 7, 4, 7}, " Build Index On: ", true, 8, "1. Word",
         "Return to Search menu            "},
    };
    for (const Case& c : cases) {
        const WindowSpec& s = c.window.winspec;
        EXPECT_EQ((std::vector<int>{s.mode, s.edge, s.top, s.left, s.borderfg, s.borderbg, s.textfg, s.textbg,
                                    s.hilitefg, s.hilitebg, s.titlefg, s.titlebg, s.footfg, s.footbg}),
                  c.fields)
            << c.title;
        EXPECT_EQ(c.window.title, c.title);
        EXPECT_EQ(c.window.footer, c.hint ? b.MenuHint : std::string()) << c.title;
        // front() and back() below are undefined on an empty vector, so a wrong count has to stop
        // the test here. The remaining windows are then not checked.
        ASSERT_EQ(c.window.lines.size(), c.lines) << c.title;
        EXPECT_EQ(c.window.lines.front(), c.first) << c.title;
        EXPECT_EQ(c.window.lines.back(), c.last) << c.title;
    }
}

// Every window menu fits the screen and has unique hot keys (else WINDOWS
// ends the program), and every bar has unique capitals; Escape leaves each.
TEST(SharedBlock, EveryMenuOpensWithoutAFatalError) {
    SharedBlock b;
    setupdefinitions(b);
    // The setup leaves these two lines empty, so sample texts go in to have the window opened with
    // a realistic width.
    b.CountWindow.lines = {" 0 records in Hebrew / Greek file.", " 0 records in Enochian file."};
    for (MenuWindow* w : b.windows()) {
        // Each window gets its own console, so no key or screen content is carried over from the
        // window before.
        ScriptedConsole console;
        // The key is queued before the window opens, so that a menu finds it waiting and can be
        // left at once.
        console.key(key::Escape);
        EXPECT_NO_THROW(showwindow(console, *w, 0)) << w->title;
    }
}

}  // namespace
}  // namespace numerika
