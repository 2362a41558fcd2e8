// The window menu of WINDOWS mode 2: hot keys, the start item, arrows,
// Enter, Escape, mouse motion and the left button, sleeping when idle.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ScriptedConsole.h"
#include "toolkit/mouse.h"
#include "toolkit/window.h"
#include "toolkit/windowmenu.h"

using namespace numerika;

namespace {

constexpr int Top = 5;
constexpr int Left = 10;
constexpr std::uint8_t TextAttr = 0x17;   // 7 on 1
constexpr std::uint8_t HiliteAttr = 0x4E; // 14 on 4

WindowSpec menuspec(int choice) {
    WindowSpec s;
    s.mode = 2;
    s.edge = 1;
    s.top = Top;
    s.left = Left;
    s.borderfg = 15, s.borderbg = 1;
    s.textfg = 7, s.textbg = 1;
    s.hilitefg = 14, s.hilitebg = 4;
    s.titlefg = 15, s.titlebg = 1;
    s.footfg = 15, s.footbg = 1;
    s.choice = static_cast<std::int16_t>(choice);
    return s;
}

struct Result {
    int choice;
    int highlighted;  // the one item drawn in the highlight colour, 0 if not exactly one
};

// Runs the menu on the scripted keys; items are lines[0..].
Result runmenu(ScriptedConsole& con, std::vector<std::string> lines, int choice = 0, int mouse = 0) {
    WindowSpec s = menuspec(choice);
    std::string buffer;
    WINDOWS(con, s, lines, "", "", mouse, buffer);
    int highlighted = 0;
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
        const int width = static_cast<int>(lines[0].size());
        const std::uint8_t a = con.attrat(Top + i, Left + 2);
        for (int c = Left + 2; c < Left + 2 + width; ++c)
            EXPECT_EQ(con.attrat(Top + i, c), a) << "item " << i << " drawn in two colours";
        if (a == HiliteAttr) {
            highlighted = highlighted ? -1 : i;
        } else {
            EXPECT_EQ(a, TextAttr) << "item " << i;
        }
    }
    return Result{s.choice, highlighted < 0 ? 0 : highlighted};
}

std::string fatalof(const std::function<void()>& run) {
    try {
        run();
    } catch (const FatalExit& e) {
        return e.what();
    }
    return "(no fatal error)";
}

const std::vector<std::string> Three{"Search", "Sort", "Stop"};

}  // namespace

TEST(WindowMenu, HotKeysTakeTheFirstUnusedCharacter) {
    ScriptedConsole con;
    struct Case {
        std::vector<std::string> lines;
        std::string hot;
    };
    const Case cases[] = {
        {{"Search", "Sort  ", "Stop  "}, "SOT"},
        {{"AB", "BA", "A "}, "AB "},
        {{"  exit", "1. Go", "1. Gone"}, "E1."},
        {{"a", "b", "c"}, "ABC"},
    };
    for (const Case& k : cases) EXPECT_EQ(windowhotkeys(con, k.lines), k.hot);
    EXPECT_EQ(fatalof([&] { windowhotkeys(con, {"AB", "BA", "AB"}); }), "Error: Windows - No unique character");

    // Through WINDOWS: "A" is extended to "A " and answers to Space.
    con.key(' ');
    EXPECT_EQ(runmenu(con, {"AB", "BA", "A"}).choice, 3);
    ScriptedConsole con2;
    EXPECT_EQ(fatalof([&] { runmenu(con2, {"Go", "Go", "Go"}); }), "Error: Windows - No unique character");
}

TEST(WindowMenu, HotKeyChoosesAtOnceAndMovesTheHighlight) {
    struct Case {
        int key;
        int choice;
    };
    const Case cases[] = {{'t', 3}, {'T', 3}, {'o', 2}, {'S', 1}};
    for (const Case& k : cases) {
        ScriptedConsole con;
        con.key(k.key);
        const Result r = runmenu(con, Three);
        EXPECT_EQ(r.choice, k.choice) << char(k.key);
        EXPECT_EQ(r.highlighted, k.choice) << char(k.key);
        EXPECT_TRUE(con.scriptdone());
    }
}

TEST(WindowMenu, StartItemRule) {
    // Four items: a preset strictly between 0 and 4 is kept, anything else
    // (the last item included) starts on item 1.
    const std::pair<int, int> cases[] = {{0, 1}, {-1, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 1}};
    for (auto [preset, start] : cases) {
        ScriptedConsole con;
        con.check([start = start](ScriptedConsole& c) {
            EXPECT_EQ(c.attrat(Top + start, Left + 2), HiliteAttr) << "start item " << start;
        });
        con.key(key::Enter);
        EXPECT_EQ(runmenu(con, {"One", "Two", "Three", "Four"}, preset).choice, start) << "preset " << preset;
    }
    ScriptedConsole single;
    single.key(key::Enter);
    const Result r = runmenu(single, {"Only"});
    EXPECT_EQ(r.choice, 1);
    EXPECT_EQ(r.highlighted, 1);
}

TEST(WindowMenu, ArrowsStopAtTheEnds) {
    struct Case {
        std::vector<int> keys;
        int choice;
    };
    const Case cases[] = {
        {{key::Up, key::Enter}, 1},
        {{key::Down, key::Down, key::Down, key::Down, key::Enter}, 3},
        {{key::Down, key::Down, key::Up, key::Enter}, 2},
        {{key::Down, 'z', key::F1, key::Left, key::Enter}, 2},  // unused keys do nothing
        {{key::Down, key::Escape}, -1},
    };
    for (const Case& k : cases) {
        ScriptedConsole con;
        for (int code : k.keys) con.key(code);
        const Result r = runmenu(con, Three);
        EXPECT_EQ(r.choice, k.choice);
        if (k.choice > 0) {
            EXPECT_EQ(r.highlighted, k.choice);
        }
        EXPECT_TRUE(con.tones().empty()) << "unused keys make no sound";
    }
}

TEST(WindowMenu, MotionBeyondSeventeenMovesOneItemAndDropsTheExcess) {
    struct Case {
        std::vector<int> counts;
        int choice;
    };
    const Case cases[] = {
        {{17}, 1},
        {{18}, 2},
        {{9, 9}, 2},           // accumulated over two readings
        {{30, 10}, 2},         // 30 moves one; the 13 over is not kept
        {{18, 18, 18, 18}, 3}, // stops at the last item
        {{18, -18}, 1},
        {{-18}, 1},
        {{-17, 18}, 1},        // -17 + 18 = 1: nothing
    };
    for (const Case& k : cases) {
        ScriptedConsole con(true);
        for (int dy : k.counts) con.motion(0, dy);
        con.key(key::Enter);
        const Result r = runmenu(con, Three, 0, -1);
        EXPECT_EQ(r.choice, k.choice) << "first count " << k.counts[0];
        EXPECT_EQ(r.highlighted, k.choice);
    }
    // Without the mouse flag motion is not read.
    ScriptedConsole con(true);
    con.motion(0, 40).key(key::Enter);
    EXPECT_EQ(runmenu(con, Three, 0, 0).choice, 1);
}

// A bar menu confines the pointer to its row and leaves the range so; the
// window menu opened next must still follow the mouse as it moves down.
TEST(WindowMenu, MotionIsCountedWhileTheRangeHoldsThePointerStill) {
    ScriptedConsole con(true);
    MOUSERNG(con, 0, 16, 639, 16);  // row 3 only
    con.mouse(3, 10);
    con.keynow();
    int h = 0, v = 0;
    MOUSMICK(con, h, v);  // counts start from here
    con.mouse(4, 10).mouse(5, 10).key(key::Enter);
    const Result r = runmenu(con, Three, 0, -1);
    EXPECT_EQ(r.choice, 3);
    EXPECT_EQ(con.mousestate().now.y, 16);  // the pointer itself stayed on row 3
}

TEST(WindowMenu, LeftButtonChoosesTheHighlightedItem) {
    ScriptedConsole con(true);
    con.key(key::Down).mouse(20, 70, true);
    EXPECT_EQ(runmenu(con, Three, 0, -1).choice, 2);  // where the pointer is does not matter

    ScriptedConsole nomouse(true);
    nomouse.mouse(6, 12, true).key(key::Escape);
    EXPECT_EQ(runmenu(nomouse, Three, 0, 0).choice, -1);  // flag 0: the button is not read
}

namespace {
// A console on which the button goes down while a key is read in the same
// keyboard poll, as a terminal delivers a click and a key in one read.
class KeyAndClickConsole : public ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    int key = key::Escape;
    int keynow() override {
        if (key != 0) {
            mousebuttons(true, false);
            return std::exchange(key, 0);
        }
        return ScriptedConsole::keynow();
    }
};
}  // namespace

TEST(WindowMenu, ButtonWinsOverAKeyOfTheSamePass) {
    KeyAndClickConsole con(true);
    con.key = key::Escape;
    EXPECT_EQ(runmenu(con, Three, 2, -1).choice, 2);
    KeyAndClickConsole hot(true);
    hot.key = 't';  // the hot key moves the highlight first, then the button takes it
    EXPECT_EQ(runmenu(hot, Three, 1, -1).choice, 3);
}

TEST(WindowMenu, ButtonStillHeldFromAnEarlierClickIsNoChoice) {
    ScriptedConsole con(true);
    con.mouse(3, 3, true);
    con.keynow();  // the button is down before the menu opens
    con.key(key::Down).key(key::Down).mouse(3, 3, false).mouse(3, 3, true);
    const Result r = runmenu(con, Three, 0, -1);
    EXPECT_EQ(r.choice, 3);  // chosen by the new press, not on the first pass
    EXPECT_TRUE(con.scriptdone());
}

TEST(WindowMenu, IdleMenuSleepsOnTheConsole) {
    for (int mouse : {0, -1}) {
        ScriptedConsole con(true);
        con.key(key::Down).motion(0, 5);
        try {
            runmenu(con, Three, 0, mouse);
            FAIL() << "menu returned without a choice";
        } catch (const ScriptExhausted& e) {
            // "waits for input" comes from waitinput(); a menu that only
            // polled would end with "polls for input forever".
            EXPECT_NE(std::string(e.what()).find("waits for input"), std::string::npos) << mouse;
        }
    }
}

TEST(WindowMenu, ResultStaysInChoiceAndTheScreenRestores) {
    ScriptedConsole con;
    con.printat(6, 12, "under the menu");
    const auto before = con.screen().cells();
    WindowSpec s = menuspec(0);
    std::vector<std::string> lines = Three;
    std::string buffer;
    con.keys({key::Down, key::Enter});
    WINDOWS(con, s, lines, "Menu", "", 0, buffer);
    EXPECT_EQ(s.choice, 2);
    SCRREST(con, buffer);
    EXPECT_EQ(con.screen().cells(), before);
    // The next use of the same window opens on the last result.
    con.key(key::Enter);
    WINDOWS(con, s, lines, "Menu", "", 0, buffer);
    EXPECT_EQ(s.choice, 2);
}
