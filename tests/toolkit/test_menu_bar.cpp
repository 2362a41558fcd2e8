// MENUBAR: drawing of bar and help line, keys, hot keys, mouse and the
// three fatal checks.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ScriptedConsole.h"
#include "toolkit/menubar.h"

using namespace numerika;

namespace {

constexpr int Row = 22;
constexpr int Col = 3;
constexpr std::uint8_t Normal = 0x71;  // 1 on 7
constexpr std::uint8_t High = 0x39;    // 9 on 3

const std::vector<BarMenuItem> Record{
    {"Next", "Display the next record"},
    {"Prior", "Display the prior record"},
    {"eXit", "Return to the search menu"},
    {"lOcation", "Show the location"},
};

int runbar(ScriptedConsole& con, const std::vector<BarMenuItem>& items = Record, int mouse = 0) {
    int choice = 99;
    MENUBAR(con, Row, Col, items, choice, mouse, 1, 7, 9, 3);
    return choice;
}

// The item drawn in the highlight colour, checking all 9 cells of it.
int highlighted(const ScriptedConsole& con, int n) {
    int found = 0;
    for (int i = 1; i <= n; ++i) {
        const int c = Col + 9 * (i - 1);
        if (con.attrat(Row, c) == High) {
            for (int k = 0; k < 9; ++k) EXPECT_EQ(con.attrat(Row, c + k), High);
            found = found ? -1 : i;
        }
    }
    return found;
}

std::string fatalof(const std::function<void()>& run) {
    try {
        run();
    } catch (const FatalExit& e) {
        return e.what();
    }
    return "(no fatal error)";
}

std::vector<BarMenuItem> items(int n) {
    std::vector<BarMenuItem> out;
    for (int i = 0; i < n; ++i) out.emplace_back(std::string(1, static_cast<char>('A' + i)) + "item", "help");
    return out;
}

}  // namespace

TEST(MenuBar, DrawsBarAndHelpAndKeepsThem) {
    ScriptedConsole con;
    con.printat(Row + 1, Col, std::string(70, '#'));
    con.keys({key::Right, key::Enter});
    EXPECT_EQ(runbar(con), 2);
    EXPECT_EQ(con.row(Row), "  Next     Prior    eXit     lOcation");
    // The longer help of item 1 was blanked before the shorter one was shown;
    // the cells past the 60 of the help line are not touched.
    EXPECT_EQ(con.text(Row + 1, Col, Col + 59), "Display the prior record" + std::string(36, ' '));
    EXPECT_EQ(con.text(Row + 1, Col + 60, Col + 69), std::string(10, '#'));
    EXPECT_EQ(highlighted(con, 4), 2);
    EXPECT_EQ(con.attrat(Row, Col), Normal);
    EXPECT_EQ(con.attrat(Row + 1, Col), Normal);
    EXPECT_EQ(con.attribute(), Normal);
    EXPECT_FALSE(con.cursorvisible());
}

TEST(MenuBar, KeysMoveAndWrap) {
    struct Case {
        std::vector<int> keys;
        int choice;
    };
    const Case cases[] = {
        {{key::Enter}, 1},
        {{key::Left, key::Enter}, 4},
        {{key::End, key::Right, key::Enter}, 1},
        {{key::End, key::Space, key::Enter}, 1},
        {{key::Space, key::Space, key::Enter}, 3},
        {{key::End, key::Home, key::Enter}, 1},
        {{key::Right, key::Left, key::Left, key::Enter}, 4},
        {{key::Down, key::F1, 'q', '#', key::Enter}, 1},  // unused keys do nothing
        {{key::Right, key::Escape}, -1},
    };
    for (const Case& k : cases) {
        ScriptedConsole con;
        for (int code : k.keys) con.key(code);
        EXPECT_EQ(runbar(con), k.choice) << "first key " << k.keys[0];
        EXPECT_TRUE(con.scriptdone());
        EXPECT_TRUE(con.tones().empty());
    }
}

TEST(MenuBar, HotKeyByTheFirstCapitalFinishesWithoutMovingTheHighlight) {
    const std::pair<int, int> cases[] = {{'x', 3}, {'X', 3}, {'o', 4}, {'n', 1}, {'P', 2}};
    for (auto [code, choice] : cases) {
        ScriptedConsole con;
        con.key(code);
        EXPECT_EQ(runbar(con), choice) << char(code);
        EXPECT_EQ(highlighted(con, 4), 1);
    }
    // "eXit" is not chosen by its lower-case "e".
    ScriptedConsole con;
    con.keys({'e', key::Escape});
    EXPECT_EQ(runbar(con), -1);
}

TEST(MenuBar, DimensionAndHotKeyErrors) {
    for (int n : {1, 8}) {
        ScriptedConsole con;
        con.key(key::Enter);
        EXPECT_EQ(runbar(con, items(n)), 1) << n;
    }
    for (int n : {0, 9}) {
        ScriptedConsole con;
        EXPECT_EQ(fatalof([&] { runbar(con, items(n)); }), "Error: Barmenu - text array improperly dimensioned")
            << n;
    }
    ScriptedConsole con;
    EXPECT_EQ(fatalof([&] { runbar(con, {{"Next", ""}, {"Prior", ""}, {"Nope", ""}}); }),
              "\nError: Menubar - non-unique choice character: N");
    EXPECT_EQ(fatalof([&] { runbar(con, {{"Next", ""}, {"prior", ""}}); }), "Error: menubar - no Capital character");
    // The letter must stand in the 8 cells of the name.
    EXPECT_EQ(fatalof([&] { runbar(con, {{"abcdefghX", ""}}); }), "Error: menubar - no Capital character");
}

TEST(MenuBar, LeftClickOnTheBarChooses) {
    struct Case {
        int row, col;
        bool left, right;
        int choice;  // 0: not a choice, the keyboard's Enter then gives 1
    };
    const Case cases[] = {
        {Row, Col, true, false, 1},
        {Row, Col + 8, true, false, 1},   // the blank after the name belongs to the item
        {Row, Col + 9, true, false, 2},
        {Row, Col + 35, true, false, 4},
        {Row, Col + 36, true, false, 0},  // just past the last item
        {Row + 1, Col + 9, true, false, 0},
        {Row, Col + 9, false, true, 0},
        {Row, Col + 9, true, true, -1},
        {Row + 1, Col + 20, true, true, -1},
    };
    for (const Case& k : cases) {
        ScriptedConsole con(true);
        con.mouse(k.row, k.col, k.left, k.right);
        if (k.choice == 0) con.mouse(k.row, k.col, false, false).key(key::Enter);
        EXPECT_EQ(runbar(con, Record, -1), k.choice == 0 ? 1 : k.choice) << "row " << k.row << " col " << k.col;
        EXPECT_TRUE(con.scriptdone());
    }
    // Without the mouse flag a click is nothing.
    ScriptedConsole con(true);
    con.mouse(Row, Col + 9, true).key(key::Escape);
    EXPECT_EQ(runbar(con, Record, 0), -1);
}

TEST(MenuBar, PointerRangeShowAndHide) {
    ScriptedConsole con(true);
    bool shownwhilerunning = false;
    con.check([&](ScriptedConsole& c) { shownwhilerunning = c.mousestate().visible; });
    con.key(key::Enter);
    runbar(con, Record, -1);
    EXPECT_TRUE(shownwhilerunning);
    const MouseState& m = con.mousestate();
    EXPECT_FALSE(m.visible);
    // 8 x column - 8 .. 8 x column + 72 x n; 8 x row - 8 .. 8 x row + 8
    EXPECT_EQ(m.xmin, 16);
    EXPECT_EQ(m.xmax, 24 + 72 * 4);
    EXPECT_EQ(m.ymin, 168);
    EXPECT_EQ(m.ymax, 184);
    // A pointer sent far off stays inside the bar's range.
    con.mouse(1, 80).key(key::Enter);
    runbar(con, Record, -1);
    EXPECT_EQ(con.mousestate().now.y, 168);
    EXPECT_EQ(con.mousestate().now.x, 24 + 72 * 4);
}

TEST(MenuBar, HeldButtonIsReleasedFirstAndKeysMeanwhileKept) {
    ScriptedConsole con(true);
    con.mouse(Row, Col + 9, true);
    con.keynow();  // the button is down on item 2 before the menu starts
    con.key('x').mouse(Row, Col + 9, false);
    EXPECT_EQ(runbar(con, Record, -1), 3);
    EXPECT_TRUE(con.scriptdone());

    ScriptedConsole held(true);
    held.mouse(Row, Col, true);
    held.keynow();
    held.mouse(Row, Col, false).mouse(Row, Col + 18, true);
    EXPECT_EQ(runbar(held, Record, -1), 3);
}

TEST(MenuBar, IdleBarSleepsOnTheConsole) {
    for (int mouse : {0, -1}) {
        ScriptedConsole con(true);
        con.key(key::Right).mouse(Row + 1, Col);
        try {
            runbar(con, Record, mouse);
            FAIL() << "bar returned without a choice";
        } catch (const ScriptExhausted& e) {
            EXPECT_NE(std::string(e.what()).find("waits for input"), std::string::npos) << mouse;
        }
    }
}
