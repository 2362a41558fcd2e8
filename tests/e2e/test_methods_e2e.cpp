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

}  // namespace

TEST(MethodsEndToEnd, AnalyseScreenAndRecordDisplay) {
    E2E_REQUIRE("mkworkspace", "nummain");
    const TestDir dir("methods_e2e");
    ASSERT_TRUE(makeworkspace(dir.path()));
    TmuxSession pane(nummain(), dir.path().string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();

    // The Analyse screen, once the word is entered.
    pane.keys({"a"});
    ASSERT_TRUE(pane.waitfor("Current language: Hebrew")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Word to analyse:")) << pane.text();
    pane.literal("ADM");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Save this word to the disk file")) << pane.text();
    const std::string analyse = pane.text();
    pane.keys({"F2"});
    ASSERT_TRUE(pane.waitfor(" Values in every method ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("ADM  (Hebrew)    numerika.dat: ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("  atbash                       ")) << pane.text();
    pane.keys({"h"});
    expectmarked(pane, "45");
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Values in every method ")) << pane.text();
    pane.keys({"Escape"});
    EXPECT_TRUE(backto(pane, analyse)) << pane.text();
    pane.keys({"n"});
    ASSERT_TRUE(pane.waitfor("Retain current setting")) << pane.text();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();

    // The record display of ADM, found by its value.
    pane.keys({"S"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"2"});
    ASSERT_TRUE(pane.waitfor("Value to search for (max 32767)? ")) << pane.text();
    pane.literal("45");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Word: ADM ")) << pane.text();
    ASSERT_TRUE(pane.waitfor("F2 Methods")) << pane.text();
    const std::string record = pane.text();
    pane.keys({"F2"});
    ASSERT_TRUE(pane.waitfor(" Values in every method ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("ADM  (Hebrew)    numerika.dat: ")) << pane.text();
    pane.keys({"Enter"});
    expectmarked(pane, "45");
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Values in every method ")) << pane.text();
    pane.keys({"Escape"});
    EXPECT_TRUE(backto(pane, record)) << pane.text();
    pane.keys({"x"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
}
