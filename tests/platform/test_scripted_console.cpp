// The scripted console: print path, script order, virtual clock, exhaustion.
#include <gtest/gtest.h>

#include "platform/ScriptedConsole.h"

using namespace numerika;

// Checks an in-memory console that replaces screen, keyboard, clock, speaker and mouse. A test
// queues keys, mouse events and checks in one script, then calls the reading methods, which take
// the script in order and run a check when they come to it. Output lands in a grid of cells that
// the test reads back by row and column, both counted from 1.
TEST(ScriptedConsole, PrintAdvancesAndNeverScrollsAtTheLastCell) {
    ScriptedConsole con;
    con.color(14, 1);
    con.printat(25, 79, "abc");
    EXPECT_EQ(con.text(25, 79, 80), "ac");  // 'c' overwrote 'b' in the last cell
    EXPECT_EQ(con.cursorrow(), 25);
    EXPECT_EQ(con.cursorcol(), 80);
    // The attribute is background times 16 plus foreground: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(con.attrat(25, 80), 0x1E);
    con.printat(3, 80, "xy");
    EXPECT_EQ(con.text(4, 1, 1), "y");  // wraps after column 80 elsewhere
}

TEST(ScriptedConsole, ExhaustedScriptFailsWithTheScreen) {
    ScriptedConsole con;
    con.printat(1, 1, "hello");
    con.key('a');
    EXPECT_EQ(con.waitkey(), 'a');
    try {
        // Nothing is left to wait for, so the call throws instead of blocking and the test cannot
        // hang.
        con.waitkey();
        FAIL() << "waitkey returned on an empty script";
    } catch (const ScriptExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("|hello"), std::string::npos);
    }
}

TEST(ScriptedConsole, PauseEndsEarlyOnAWaitingKeyAndKeepsIt) {
    ScriptedConsole con;
    const double t0 = con.clock().secondsSinceMidnight;
    con.pause(2);
    EXPECT_DOUBLE_EQ(con.clock().secondsSinceMidnight, t0 + 2);
    con.key('q');
    con.pause(2);
    // The waiting key ends the pause before the clock moves, so the sum stays t0 + 2, not t0 + 4.
    EXPECT_DOUBLE_EQ(con.clock().secondsSinceMidnight, t0 + 2);
    EXPECT_EQ(con.keynow(), 'q');
}

TEST(ScriptedConsole, InputLineEchoesAndEdits) {
    ScriptedConsole con;
    con.locate(23, 3);
    con.showcursor(false);
    std::vector<std::pair<bool, int>> cursor;  // visible, column while typing
    const auto look = [&](ScriptedConsole& c) { cursor.emplace_back(c.cursorvisible(), c.cursorcol()); };
    // Typing abx moves the cursor from column 3 to 6 and Backspace takes it back to 5, which the
    // second look records.
    con.check(look).type("abx").keys({key::Backspace}).check(look).keys({'c', key::Left, key::Enter});
    EXPECT_EQ(con.inputline(), "abc");
    EXPECT_EQ(con.row(23), "  abc");
    EXPECT_EQ(cursor, (std::vector<std::pair<bool, int>>{{true, 3}, {true, 5}}));
    EXPECT_FALSE(con.cursorvisible());  // hidden again after Enter
}

TEST(ScriptedConsole, InputLineThroughAFilterTakesWholeUnitsUpToColumn79) {
    // Shin becomes two cells, a dollar sign is refused, other characters pass.
    const CharFilter filter = [](int k, char32_t u) -> std::optional<std::string> {
        if (k == key::Character) return u == U'\u05E9' ? std::optional<std::string>("Sh") : std::nullopt;
        if (k == '$') return std::nullopt;
        return std::string(1, static_cast<char>(k));
    };
    ScriptedConsole con;
    con.locate(23, 76);
    con.typeutf8("\xd7\xa9$a\xd7\xa9").key(key::Enter);
    // Sh fills columns 76 and 77 and a takes 78. The second shin needs 79 and 80, so it is refused
    // whole, not cut to S.
    EXPECT_EQ(con.inputline(filter), "Sha");  // the second shin would reach column 80
    EXPECT_EQ(con.text(23, 76, 79), "Sha ");
    ASSERT_EQ(con.tones().size(), 2u);
    EXPECT_FALSE(con.unicodekeys());

    ScriptedConsole plain;  // no filter: the shin is refused before it is a key
    plain.locate(23, 3);
    // The literal is split because \xa9b would be read as one longer hex escape.
    plain.typeutf8("a\xd7\xa9" "b").key(key::Enter);
    EXPECT_EQ(plain.inputline(), "ab");
    EXPECT_EQ(plain.tones().size(), 1u);
}

TEST(ScriptedConsole, ChecksRunAtTheirPlaceInTheScript) {
    ScriptedConsole con;
    int seen = 0;
    con.key('1').check([&](ScriptedConsole& c) { seen = c.cell(1, 1).ch; }).key('2');
    EXPECT_EQ(con.waitkey(), '1');
    con.printat(1, 1, "Z");
    // The check sits between the two keys, so it runs in this call and sees the Z printed after
    // the first.
    EXPECT_EQ(con.waitkey(), '2');
    EXPECT_EQ(seen, 'Z');
}

TEST(ScriptedConsole, MouseMovesGiveMotionCountsOfEighteenPerRow) {
    ScriptedConsole con(true);
    ASSERT_TRUE(con.mousereset());
    con.mouse(1, 1).mouse(2, 1, true);
    con.keynow();
    // Reading the motion also clears it, so the later reading holds just the step from row 1 to
    // row 2.
    con.mousemotion();
    con.keynow();
    EXPECT_EQ(con.mousemotion(), (std::pair<int, int>{0, 18}));
    const MouseReading m = con.mousenow();
    EXPECT_TRUE(m.left);
    EXPECT_EQ(m.y, 8);
}
