// A word imported from the command line is found on the Search screen of
// nummain right after the import, in a real terminal: the import rebuilt
// the indexes, so no "Sort all files" is needed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/E2e.h"
#include "e2e/TmuxSession.h"

using numerika::e2e::TmuxSession;
using numerika::e2e::makeworkspace;
using numerika::e2e::SearchBy;
using numerika::e2e::writefile;
namespace fs = std::filesystem;

namespace {
const std::string Bin = numerika::e2e::BinDir;
}

TEST(CommandLineEndToEnd, AnImportedWordIsFoundOnTheSearchScreen) {
    E2E_REQUIRE("numerika", "nummain", "mkworkspace");
    const numerika::e2e::TestDir temp("cli-e2e");
    const fs::path dir = temp / "db";
    ASSERT_TRUE(makeworkspace(dir));
    const fs::path input = temp / "in.csv";
    writefile(input, "word,meaning,location\nשמש,sun,PSA19\n");
    const std::string import = TmuxSession::quote(Bin + "/numerika") + " import -C " +
                               TmuxSession::quote(dir.string()) + " " + TmuxSession::quote(input.string()) +
                               " >/dev/null";
    ASSERT_EQ(std::system(import.c_str()), 0);

    TmuxSession pane(TmuxSession::quote(Bin + "/nummain") + "; echo status=$?; exec sleep 60", dir.string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    ASSERT_TRUE(numerika::e2e::searchfor(pane, SearchBy::Word, "ShMSh"));
    ASSERT_TRUE(pane.waitfor("Word: ShMSh ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Meaning: SUN")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Normal: 640 ")) << pane.text();
    EXPECT_EQ(pane.text().find("not found"), std::string::npos) << pane.text();

    // And by its value, 300 + 40 + 300.
    pane.keys({"X"});
    ASSERT_TRUE(pane.waitfor(" SEARCH THE DATA BASE ")) << pane.text();
    pane.keys({"2"});
    ASSERT_TRUE(pane.waitfor("Value to search for (max 32767)? ")) << pane.text();
    pane.literal("640");
    pane.keys({"Enter"});
    EXPECT_TRUE(pane.waitfor("Word: ShMSh ")) << pane.text();
    EXPECT_EQ(pane.text().find("not found"), std::string::npos) << pane.text();
}
