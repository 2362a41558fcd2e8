// nummain in a real terminal (tmux, 80 x 25) on a fresh workspace: the main
// menu with its counts, a word added through the analyse screen, the count
// risen, a data-file pack, the exit question, and the terminal handed back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/TmuxSession.h"

using numerika::e2e::TmuxSession;
namespace fs = std::filesystem;

namespace {

const std::string NumMainProgram = std::string(NUMERIKA_BIN_DIR) + "/nummain";

void writefile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Settings with the programs beside nummain and the data in the workspace,
// the shipped background screen, and two empty data files.
fs::path freshworkspace() {
    const fs::path dir = fs::temp_directory_path() / ("nk_nummain_e2e_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    writefile(dir / "numerika.set", "A:\r\nC:\r\n" + std::string(NUMERIKA_BIN_DIR) + "/\r\n\r\n");
    fs::copy_file(fs::path(NUMERIKA_SOURCE_DIR) / "data" / "numerika.scr", dir / "numerika.scr");
    writefile(dir / "numerika.dat", "");
    writefile(dir / "numcalls.dat", "");
    return dir;
}

}  // namespace

TEST(NumMainEndToEnd, AddAWordPackAndExit) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists(NumMainProgram)) << "build nummain first: " << NumMainProgram;
    const fs::path dir = freshworkspace();

    TmuxSession s(TmuxSession::quote(NumMainProgram) +
                      "; echo status=$?; echo tty: $(stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon "
                      "-e echo -e -echo); exec sleep 60",
                  dir.string());
    ASSERT_TRUE(s.waitfor(" 0 records in Hebrew / Greek file.")) << s.text();
    EXPECT_TRUE(s.waitfor(" 0 records in Enochian file.")) << s.text();
    EXPECT_TRUE(s.waitfor("Analyse words and add to data base"));

    // Analyse and add: Hebrew MLK with a meaning, a location and a comment.
    s.keys({"a"});
    ASSERT_TRUE(s.waitfor("Current language: Hebrew")) << s.text();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Word to analyse:")) << s.text();
    s.literal("MLK");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Normal value: 90    Value with final letters: 570")) << s.text();
    s.keys({"y"});
    ASSERT_TRUE(s.waitfor("Word's meaning:")) << s.text();
    s.literal("king");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Location annotation:")) << s.text();
    s.literal("tor\xe2\x8c\x82");  // the house, code 127, is text like any other
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Comments:   (press Escape to end)")) << s.text();
    s.literal("ruler of the land");
    ASSERT_TRUE(s.waitfor("ruler of the land")) << s.text();
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitfor("Retain current setting")) << s.text();  // the language bar again
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitfor(" 1 records in Hebrew / Greek file.")) << s.text();
    EXPECT_EQ(fs::file_size(dir / "numerika.dat"), 84u);
    EXPECT_EQ(fs::file_size(dir / "comment.dat"), 76u);
    {
        std::ifstream in(dir / "numerika.dat", std::ios::binary);
        const std::string record{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(record.substr(70, 8), "TOR\x7f    ");  // the location field
    }

    // Pack the Hebrew/Greek file: nothing is marked, so the word stays.
    s.keys({"f"});
    ASSERT_TRUE(s.waitfor("File Maintenance Menu")) << s.text();
    s.keys({"1"});
    s.keys({"0"});
    ASSERT_TRUE(s.waitfor(" 1 records in Hebrew / Greek file.")) << s.text();
    EXPECT_EQ(fs::file_size(dir / "numerika.dat"), 84u);
    EXPECT_FALSE(fs::exists(dir / "numerika.new"));

    // The exit question: an arrow key goes back, Y ends.
    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Left"});
    ASSERT_TRUE(s.waitfor("Exit to DOS")) << s.text();
    EXPECT_EQ(s.text().find("Press 'Y' to confirm exit."), std::string::npos);
    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Y"});
    ASSERT_TRUE(s.waitfor("status=0")) << s.text();
    EXPECT_TRUE(s.waitfor("tty: icanon echo")) << s.text();
    EXPECT_EQ(s.query("#{alternate_on}"), "0");
    EXPECT_EQ(s.query("#{cursor_flag}"), "1");
    EXPECT_EQ(s.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}"), "0000");
    fs::remove_all(dir);
}
