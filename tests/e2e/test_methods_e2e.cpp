// The "Values in every method" window in a real terminal (tmux, 80 x 25)
// on the ready workspace: opened by F2 on the Analyse screen and in the
// record display, its histogram with the word's value marked in red, and
// each screen exactly as it was once Escape has closed them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

// Waits for the windows to close: the screen is the one captured before.
bool backto(const TmuxSession& pane, const std::string& before) {
    return eventually([&] { return pane.text() == before; });
}

// The histogram: the mark under the word's band is a red triangle, with the
// value and its count beside it.
void expectmarked(const TmuxSession& pane, const std::string& value) {
    ASSERT_TRUE(pane.waitfor(" Values in hebrew ")) << pane.text();
    ASSERT_TRUE(pane.waitfor("\xe2\x96\xb2 " + value + ": ")) << pane.text();
    const auto cells = pane.cells();
    bool red = false;
    for (const TermCell& c : cells[18])  // row 19
        if (c.glyph == "\xe2\x96\xb2") red = c.fg == 91 || (c.fg == 31 && c.bold);
    EXPECT_TRUE(red) << pane.colourtext();
    EXPECT_NE(pane.text().find("\xe2\x96\x88"), std::string::npos) << pane.text();  // bars of full blocks
}

// F2 on a screen showing ADM: the window of every method, the histogram
// opened by key, both closed by Escape, and the screen as it was before.
void walkmethods(const TmuxSession& pane, const std::string& key, const std::string& before) {
    ASSERT_TRUE(pressfor(pane, {"F2"}, " Values in every method "));
    EXPECT_TRUE(pane.waitfor("ADM  (Hebrew)    numerika.dat: ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("  atbash                       ")) << pane.text();
    pane.keys({key});
    expectmarked(pane, "45");
    ASSERT_TRUE(pressfor(pane, {"Escape"}, " Values in every method "));
    pane.keys({"Escape"});
    EXPECT_TRUE(backto(pane, before)) << pane.text();
}

}  // namespace

using MethodsEndToEnd = NummainTest;

TEST_F(MethodsEndToEnd, AnalyseScreenAndRecordDisplay) {
    const TmuxSession& pane = session();

    // The Analyse screen, once the word is entered.
    ASSERT_TRUE(openanalyse(pane));
    EXPECT_TRUE(pane.waitfor("Current language: Hebrew")) << pane.text();
    pane.literal("ADM");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Save this word to the disk file")) << pane.text();
    ASSERT_NO_FATAL_FAILURE(walkmethods(pane, "h", pane.text()));
    ASSERT_TRUE(leaveanalyse(pane));

    // The record display of ADM, found by its value.
    ASSERT_TRUE(searchfor(pane, SearchBy::Value, "45"));
    ASSERT_TRUE(pane.waitfor("Word: ADM ")) << pane.text();
    ASSERT_TRUE(pane.waitfor("F2 Methods")) << pane.text();
    ASSERT_NO_FATAL_FAILURE(walkmethods(pane, "Enter", pane.text()));
    pane.keys({"x"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
}
