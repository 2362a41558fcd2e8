// The printout chain in a real terminal (tmux at 80 x 25) on the ready
// workspace: nummain's "Printouts" starts numprint, which prints a medium
// listing of the Hebrew / Greek words ADM to ADNI to the default disk file,
// replacing an older one, and on "Return to Main Program" starts nummain
// again with its main menu on "Printouts".
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

std::string pad(std::string s, std::size_t n) {
    s.resize(std::max(s.size(), n), ' ');
    return s;
}
std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

}  // namespace

TEST(PrintEndToEnd, MediumListingToTheDefaultDiskFileAndBackToNummain) {
    E2E_REQUIRE("mkworkspace", "nummain", "numprint");
    const TestDir dir("print_e2e");
    ASSERT_TRUE(makeworkspace(dir.path()));
    writefile(dir / "printout.txt", "an older printout");

    TmuxSession pane(nummain(), dir.path().string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"P"});
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("\u2191 \u2193 \u25C4\u2500\u2518 or use mouse")) << pane.text();
    pane.keys({"1"});
    ASSERT_TRUE(pane.waitfor("Medium printout")) << pane.text();
    pane.keys({"M"});
    ASSERT_TRUE(pane.waitfor("First word to print:")) << pane.text();
    pane.literal("ADM");
    pane.keys({"Enter"});
    pane.literal("ADNI");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("A total of 2 records will be printed.")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor(" Select output device: ")) << pane.text();
    pane.keys({"5"});
    ASSERT_TRUE(pane.waitfor(" Enter name for output file. ")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Proceed with printout")) << pane.text();
    pane.keys({"P"});
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ")) << pane.text();

    // ADM: 1 + 4 + 40, with the final mem 1 + 4 + 600; ADNI: 1 + 4 + 50 + 10.
    const std::string crlf = "\r\n";
    const std::string expected =
        crlf + blanks(33) + "Numerika Data Base" + blanks(33) + crlf +
        pad("Indexed on: Hebrew / Greek Words", 69) + today() + crlf + pad("For: ADM to ADNI", 69) + "Page  1 " +
        crlf + std::string(80, '-') + crlf +
        pad("ADM", 30) + blanks(38) + "MAN, ADAM" + crlf +
        blanks(21) + "Value:   45   w/Final:  605    Type:  1    Loc: GEN1:26 " + crlf + crlf +
        pad("ADNI", 30) + blanks(43) + "LORD" + crlf +
        blanks(21) + "Value:   65   w/Final:    0    Type:  1    Loc: PSA8:1  " + crlf + crlf + "\f";
    EXPECT_TRUE(eventually([&] { return readfile(dir / "printout.txt") == expected; })) << readfile(dir / "printout.txt");

    pane.keys({"B"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    // The main menu opens on "Printouts": its line in the highlight colour.
    int row = 0;
    ASSERT_TRUE(eventually([&] {
        const auto lines = pane.lines();
        for (std::size_t r = 0; r < lines.size(); ++r)
            if (lines[r].find(" Printouts ") != std::string::npos) row = static_cast<int>(r);
        if (row == 0) return false;
        const auto cells = pane.cells();
        const std::string& line = lines[static_cast<std::size_t>(row)];
        // Column of "Printouts" in cells: count the glyphs before it.
        const std::size_t at = line.find("Printouts");
        int col = 0;
        for (std::size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
        const auto& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        return cell.fg == 92 && cell.bg == 44;  // light green on blue
    })) << pane.colourtext();

    EXPECT_TRUE(exitnummain(pane)) << pane.text();
}
