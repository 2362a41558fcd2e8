// The printout chain in a real terminal (tmux at 80 x 25): nummain's
// "Printouts" starts numprint, which prints a medium listing of the words
// Ab to Ad to the default disk file and, on "Return to Main Program",
// starts nummain again with its main menu on "Printouts". The upper limit
// Ad takes in Ada, which begins with it; Ae stays out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TmuxSession.h"

using numerika::e2e::TmuxSession;
namespace fs = std::filesystem;

namespace {

const std::string Bin = NUMERIKA_BIN_DIR;

std::string pad(std::string s, std::size_t n) {
    s.resize(std::max(s.size(), n), ' ');
    return s;
}
std::string blanks(std::size_t n) { return std::string(n, ' '); }

void put16(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// One 84-byte word record: word, meaning, language, value1..value4,
// location, commentstart (32 bits), commentcount.
std::string record(const std::string& word, const std::string& meaning, int language, int value1) {
    std::string r = pad(word, 30) + pad(meaning, 30);
    put16(r, language);
    put16(r, value1);
    for (int k = 0; k < 3; ++k) put16(r, 0);
    r += blanks(8);
    r += std::string(6, '\0');
    return r;
}

std::string index(std::initializer_list<int> entries) {
    std::string out;
    for (int e : entries) put16(out, e);
    return out;
}

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 250 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return condition();
}

}  // namespace

TEST(PrintEndToEnd, MediumListingToTheDefaultDiskFileAndBackToNummain) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(Bin + "/nummain") || !fs::exists(Bin + "/numprint") || !fs::exists(Bin + "/numerika.scr"))
        GTEST_SKIP() << "nummain, numprint or the screen file is not built";
    const fs::path dir = fs::temp_directory_path() / ("nk_print_e2e_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = dir.string() + "/";
    write(dir / "numerika.set", "C:\r\nC:\r\n" + Bin + "/\r\n" + data + "\r\n");
    fs::copy_file(Bin + "/numerika.scr", dir / "numerika.scr");
    // Hebrew/Greek words in file order Ad, Ab, Ada, Ac, Ae; by word
    // Ab Ac Ad Ada Ae (records 2 4 1 3 5).
    write(dir / "numerika.dat", record("Ad", "MIST", 1, 5) + record("Ab", "FATHER", 1, 3) +
                                    record("Ada", "ADORNMENT", 1, 80) + record("Ac", "X", 3, 23) +
                                    record("Ae", "Y", 1, 0));
    write(dir / "hword.idx", index({2, 4, 1, 3, 5}));
    write(dir / "numcalls.dat", "");
    write(dir / "comment.dat", "");
    write(dir / "printout.txt", "an older printout");

    TmuxSession pane(TmuxSession::quote(Bin + "/nummain") + "; echo status=$?; exec sleep 60", dir.string());
    ASSERT_TRUE(pane.waitfor(" Main Menu ")) << pane.text();
    pane.keys({"P"});
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ")) << pane.text();
    EXPECT_TRUE(pane.waitfor("\u2191 \u2193 \u25C4\u2500\u2518 or use mouse")) << pane.text();
    pane.keys({"1"});
    ASSERT_TRUE(pane.waitfor("Medium printout")) << pane.text();
    pane.keys({"M"});
    ASSERT_TRUE(pane.waitfor("First word to print:")) << pane.text();
    pane.literal("Ab");
    pane.keys({"Enter"});
    pane.literal("Ad");
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("A total of 4 records will be printed.")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor(" Select output device: ")) << pane.text();
    pane.keys({"5"});
    ASSERT_TRUE(pane.waitfor(" Enter name for output file. ")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Proceed with printout")) << pane.text();
    pane.keys({"P"});
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ")) << pane.text();

    const std::string crlf = "\r\n";
    const std::string expected =
        crlf + blanks(33) + "Numerika Data Base" + blanks(33) + crlf +
        pad("Indexed on: Hebrew / Greek Words", 69) + today() + crlf + pad("For: Ab to Ad", 69) + "Page 1 " + crlf +
        std::string(80, '-') + crlf +
        pad("Ab", 30) + blanks(41) + "FATHER" + crlf +
        blanks(21) + "Value:    3   w/Final:    0    Type:  1    Loc:         " + crlf + crlf +
        pad("Ac", 30) + blanks(46) + "X" + crlf +
        blanks(37) + "Value:   23    Type:  3    Loc:         " + crlf + crlf +
        pad("Ad", 30) + blanks(43) + "MIST" + crlf +
        blanks(21) + "Value:    5   w/Final:    0    Type:  1    Loc:         " + crlf + crlf +
        pad("Ada", 30) + blanks(38) + "ADORNMENT" + crlf +
        blanks(21) + "Value:   80   w/Final:    0    Type:  1    Loc:         " + crlf + crlf + "\f";
    EXPECT_TRUE(eventually([&] { return read(dir / "printout.txt") == expected; })) << read(dir / "printout.txt");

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

    pane.keys({"E"});
    ASSERT_TRUE(pane.waitfor("Press 'Y' to confirm exit.")) << pane.text();
    pane.keys({"Y"});
    EXPECT_TRUE(pane.waitfor("status=0")) << pane.text();
    fs::remove_all(dir);
}
