// The window menu and the bar menu on a real terminal: menu_probe runs in a
// tmux pane of 80 x 25; the test reads the pane (glyphs, shadow colours, the
// highlight), moves with the arrow keys, chooses with Enter, clicks the bar
// with an SGR mouse report and reads the choices the probe wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

// The screen's cell at row r, column c (1-based).
TermCell cellat(const TmuxSession& pane, int r, int c) {
    const auto cells = pane.cells();
    if (r < 1 || r > static_cast<int>(cells.size())) return TermCell{};
    const auto& row = cells[static_cast<std::size_t>(r - 1)];
    if (c < 1 || c > static_cast<int>(row.size())) return TermCell{};
    return row[static_cast<std::size_t>(c - 1)];
}

std::string row(const TmuxSession& pane, int r) {
    const auto lines = pane.lines();
    return r >= 1 && r <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(r - 1)] : "";
}

}  // namespace

TEST(MenusEndToEnd, WindowMenuByArrowsAndBarMenuByClick) {
    E2E_REQUIRE();
    const TestDir dir("menus_e2e");
    const fs::path result = dir / "choices.txt";

    TmuxSession pane(TmuxSession::quote(MENU_PROBE) + " " + TmuxSession::quote(result.string()), dir.path().string());

    // The window at row 4, column 20: double border with the title over it,
    // the lines, the footer glyphs (up and down arrows, the Enter sign) and
    // the pattern that stays readable under the shadow.
    ASSERT_TRUE(pane.waitfor("\u255A")) << pane.text();
    EXPECT_EQ(row(pane, 4), std::string(19, ' ') + "\u2554\u2550\u2550\u2550\u2550\u2550Main" +
                                "\u2550\u2550\u2550\u2550\u2550\u2550\u2557" + std::string(23, ':'));
    EXPECT_EQ(row(pane, 5), std::string(19, ' ') + "\u2551 Analyse words \u2551" + std::string(23, ':'));
    EXPECT_EQ(row(pane, 9), std::string(19, ' ') + "\u255A\u2550\u2550\u2550\u2550\u2550\u2191\u2193 \u25C4\u2518" +
                                "\u2550\u2550\u2550\u2550\u2550\u255D" + std::string(23, ':'));
    EXPECT_EQ(row(pane, 10), std::string(29, ' ') + std::string(30, ':'));

    // Shadow: two columns right of the border (rows 5..9) and the row below
    // from column 22, dark grey on black; the row above it keeps its colour.
    for (auto [r, c] : {std::pair{5, 37}, {5, 38}, {9, 38}, {10, 30}, {10, 38}}) {
        const TermCell cell = cellat(pane, r, c);
        EXPECT_EQ(cell.glyph, ":") << r << "," << c;
        EXPECT_EQ(cell.fg, 90) << r << "," << c;
        EXPECT_EQ(cell.bg, 40) << r << "," << c;
    }
    // (The pane capture does not repeat a background carried over from the
    // row before, so cells in the plain blue are checked as "not shadow".)
    EXPECT_NE(cellat(pane, 4, 37).bg, 40);
    EXPECT_NE(cellat(pane, 10, 39).bg, 40);
    // The highlight (1 on 7) on the first item only.
    EXPECT_EQ(cellat(pane, 5, 22).bg, 47);
    EXPECT_NE(cellat(pane, 6, 22).bg, 47);

    pane.keys({"Down"});
    ASSERT_TRUE(eventually([&] { return cellat(pane, 6, 22).bg == 47; })) << pane.colourtext();
    EXPECT_NE(cellat(pane, 5, 22).bg, 47);
    // Down stops at "Exit" and two Ups come back to "Search" (arrows that
    // wrapped would end on "Printouts"); the result file tells.
    pane.keys({"Down", "Down", "Down", "Up", "Up", "Enter"});

    // The screen under the window is back and the bar is up.
    ASSERT_TRUE(pane.waitfor("Next     Prior    Edit     eXit")) << pane.text();
    EXPECT_EQ(row(pane, 4), std::string(29, ' ') + std::string(30, ':'));
    EXPECT_EQ(row(pane, 23).substr(0, 25), "  Display the next record");

    // A left click on "Edit" (row 22, columns 21..29).
    pane.literal("\033[<0;23;22M");
    pane.literal("\033[<0;23;22m");
    ASSERT_TRUE(pane.waitforexit()) << pane.text();
    EXPECT_EQ(readfile(result), "window 2\nbar 3\nmouse -1\n");
}

namespace {

// The item of nummain's main menu (rows 9..13) drawn in a background of its
// own, 0 when not exactly one is.
int highlighteditem(const TmuxSession& pane) {
    int bgs[5];
    for (int i = 0; i < 5; ++i) bgs[i] = cellat(pane, 9 + i, 25).bg;
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        int same = 0;
        for (int j = 0; j < 5; ++j) same += bgs[j] == bgs[i] ? 1 : 0;
        if (same == 1) found = found == 0 ? i + 1 : -1;
    }
    return found < 0 ? 0 : found;
}

// An SGR report of the pointer moving with no button held.
std::string motionto(int row, int col) {
    return "\033[<35;" + std::to_string(col) + ";" + std::to_string(row) + "M";
}

}  // namespace

// The Analyse screen's language bar holds the pointer to its row; back in
// the main menu the highlight must still follow the mouse up and down.
TEST(MenusEndToEnd, MouseMotionMovesTheMainMenuAfterTheAnalyseBar) {
    E2E_REQUIRE("nummain", "mkworkspace");
    const TestDir dir("menus_motion");
    ASSERT_TRUE(makeworkspace(dir.path()));
    TmuxSession pane(nummain(), dir.path().string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"a"});
    ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
    pane.keys({"x"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    ASSERT_TRUE(eventually([&] { return highlighteditem(pane) != 0; })) << pane.colourtext();

    // The first report may step once (the counts since the last reading);
    // from there each row of motion is one item.
    pane.literal(motionto(12, 40));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int start = highlighteditem(pane);
    ASSERT_GE(start, 1);
    ASSERT_LE(start, 3);
    pane.literal(motionto(13, 40));
    pane.literal(motionto(14, 40));
    EXPECT_TRUE(eventually([&] { return highlighteditem(pane) == start + 2; }))
        << "highlight on item " << highlighteditem(pane) << ", was " << start;
    pane.literal(motionto(13, 40));
    pane.literal(motionto(12, 40));
    EXPECT_TRUE(eventually([&] { return highlighteditem(pane) == start; }))
        << "highlight on item " << highlighteditem(pane) << ", was " << start;
    ASSERT_TRUE(exitnummain(pane)) << pane.text();
}
