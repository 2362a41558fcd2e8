// Mouse services over the console's driver model.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/ScriptedConsole.h"
#include "toolkit/mouse.h"

using namespace numerika;

// Runs the mouse calls against a scripted console, with and without a driver, and compares their
// results with the console's mouse state. Position, button and motion events are queued first and
// played by keynow, one call for each event, before a test reads them back. MOUSE takes four
// in-out values, with the function number in the first.
TEST(Mouse, InstallReportsPresenceAndResets) {
    ScriptedConsole none(false);
    // Starting from 99 shows that the call writes its result even when it finds no driver.
    int present = 99;
    MOUSINST(none, present);
    EXPECT_EQ(present, 0);

    ScriptedConsole con(true);
    MOUSSHOW(con);
    MOUSERNG(con, 8, 8, 100, 100);
    MOUSINST(con, present);
    EXPECT_EQ(present, -1);
    EXPECT_FALSE(con.mousestate().visible);  // the reset hides the pointer
    EXPECT_EQ(con.mousestate().xmax, 639);   // and frees the range
}

TEST(Mouse, PositionsOnTheDriverGridAndButtons) {
    struct Case {
        int row, col;
        bool left, right;
        int l, r, x, y;
    };
    // The grid has 8 units to a cell and starts at 0, so row 25, column 80 gives x = 8 x 79 = 632
    // and y = 8 x 24 = 192. A pressed button reads -1.
    const Case cases[] = {
        {1, 1, false, false, 0, 0, 0, 0},
        {25, 80, false, false, 0, 0, 632, 192},
        {12, 40, true, false, -1, 0, 312, 88},
        {12, 40, false, true, 0, -1, 312, 88},
        {3, 5, true, true, -1, -1, 32, 16},
    };
    for (const Case& k : cases) {
        ScriptedConsole con(true);
        con.mouse(k.row, k.col, k.left, k.right);
        con.keynow();
        int left = 9, right = 9, x = -1, y = -1;
        MOUSENOW(con, left, right, x, y);
        EXPECT_EQ(left, k.l) << k.row << "," << k.col;
        EXPECT_EQ(right, k.r);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
    }
}

TEST(Mouse, DriverFunctionsReachTheModel) {
    ScriptedConsole con(true);
    MOUSSHOW(con);
    EXPECT_TRUE(con.mousestate().visible);
    MOUSSHOW(con);
    MOUSEHID(con);  // one hide after any number of shows
    EXPECT_FALSE(con.mousestate().visible);

    MOUSERNG(con, 16, 168, 312, 184);
    const MouseState& m = con.mousestate();
    EXPECT_EQ(m.xmin, 16);
    EXPECT_EQ(m.ymin, 168);
    EXPECT_EQ(m.xmax, 312);
    EXPECT_EQ(m.ymax, 184);

    MOUSSCUR(con, 30719, 30464);
    EXPECT_EQ(m.screenmask, 0x77FF);
    EXPECT_EQ(m.cursormask, 0x7700);

    // The two motions add up with their signs: 4 - 1 = 3 across and 18 + 5 = 23 down.
    con.motion(4, 18).motion(-1, 5);
    con.keynow();
    con.keynow();
    int h = 0, v = 0;
    MOUSMICK(con, h, v);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(v, 23);
    MOUSMICK(con, h, v);  // counts are since the last reading
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);

    int ax = 0, bx = 0, cx = 0, dx = 0;
    MOUSE(con, ax, bx, cx, dx);
    EXPECT_EQ(ax, -1);
    EXPECT_EQ(bx, 2);  // buttons
}

TEST(Mouse, WithoutADriverCallsChangeNothing) {
    ScriptedConsole con(false);
    int ax = 3, bx = 7, cx = 8, dx = 9;
    MOUSE(con, ax, bx, cx, dx);
    EXPECT_EQ(std::tie(ax, bx, cx, dx), std::make_tuple(3, 7, 8, 9));
    // An ax of 0 that comes back as 0 is the same answer MOUSINST gives when no driver is present.
    ax = 0;
    MOUSE(con, ax, bx, cx, dx);
    EXPECT_EQ(ax, 0);
    ax = 1;
    MOUSE(con, ax, bx, cx, dx);
    EXPECT_FALSE(con.mousestate().visible);
}
