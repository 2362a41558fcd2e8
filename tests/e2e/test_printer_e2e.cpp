// Printouts on the real terminal that must never hold the program: a port
// whose reader never reads (a FIFO with a pipe of one page) shows the page
// line and the cancel line, says after 10 s that the printer is not taking
// data, waits again on any key and is cancelled by Escape at once; and an
// Escape typed together with the Enter that starts a listing to a disk file
// stops it after the first record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

// Key 1 (Hebrew / Greek words), the format, the limits A to Z and the
// default title, up to the device menu.
void uptodevice(const TmuxSession& pane, const char* format) {
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ")) << pane.text();
    pane.keys({"1"});
    ASSERT_TRUE(pane.waitfor("Long printout")) << pane.text();
    pane.keys({format});
    ASSERT_TRUE(pane.waitfor("First word to print:")) << pane.text();
    pane.keys({"A", "Enter"});
    ASSERT_TRUE(pane.waitfor("Last word to print:")) << pane.text();
    pane.keys({"Z", "Enter"});
    ASSERT_TRUE(pane.waitfor("Enter Title for printout.")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor(" Select output device: ")) << pane.text();
}

long long millisecondssince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(PrinterEndToEnd, ADeviceThatTakesNothingIsReportedAndEscapeCancelsAtOnce) {
    E2E_REQUIRE("mkworkspace");
    const TestDir dir("printer_stuck");
    ASSERT_TRUE(makeworkspace(dir.path()));
    const std::string fifo = (dir / "lp.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader that never reads, its pipe cut to one page so that the
    // long listing of the sample words cannot fit in it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);

    TmuxSession pane(reporting(TmuxSession::quote(PRINT_PROBE) + " " + TmuxSession::quote(fifo)),
                     dir.path().string());
    uptodevice(pane, "L");
    pane.keys({"2"});  // LPT2, the FIFO
    ASSERT_TRUE(pane.waitfor("Proceed with printout")) << pane.text();
    const auto stuck = std::chrono::steady_clock::now();
    pane.keys({"P"});
    ASSERT_TRUE(pane.waitfor("Press <ESC> key to cancel printout.")) << pane.text();
    EXPECT_TRUE(pane.waitfor("Printing page number:")) << pane.text();

    // Ten seconds of nothing taken: the notice, and a key to wait again.
    ASSERT_TRUE(pane.waitfor("The printer is not taking data.", 13000)) << pane.text();
    EXPECT_GE(millisecondssince(stuck), 9000);
    EXPECT_TRUE(pane.waitfor("Press <ESC> to cancel the printout, any other key to wait again.")) << pane.text();
    pane.keys({"x"});
    ASSERT_TRUE(eventually([&] { return pane.text().find("not taking data") == std::string::npos; }))
        << pane.text();
    EXPECT_NE(pane.text().find("Press <ESC> key to cancel printout."), std::string::npos) << pane.text();

    // Escape while it waits for the device: back at the key menu at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto typed = std::chrono::steady_clock::now();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ", 2000)) << pane.text();
    EXPECT_LT(millisecondssince(typed), 500) << "the cancel took too long";
    ::close(reader);
}

TEST(PrinterEndToEnd, EscapeTypedWithTheConfirmingEnterStopsADiskListingAfterOneRecord) {
    E2E_REQUIRE("mkworkspace");
    const TestDir dir("printer_escape");
    ASSERT_TRUE(makeworkspace(dir.path()));
    TmuxSession pane(reporting(TmuxSession::quote(PRINT_PROBE) + " " + TmuxSession::quote((dir / "none").string())),
                     dir.path().string());
    uptodevice(pane, "C");
    pane.keys({"5"});
    ASSERT_TRUE(pane.waitfor(" Enter name for output file. ")) << pane.text();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.waitfor("Proceed with printout")) << pane.text();
    pane.literal("\r\x1b");  // Enter on "Proceed", Escape in the same read
    ASSERT_TRUE(pane.waitfor(" Key Printout On: ")) << pane.text();
    const std::string out = readfile(dir / "printout.txt");
    // The header with its title (5 lines) and the first record's line, no
    // form feed after it.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
    EXPECT_EQ(out.find('\f'), std::string::npos) << out;
}
