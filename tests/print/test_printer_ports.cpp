// Output devices: the print queue command, printer and serial devices (a
// FIFO and a pseudo-terminal stand in for them), disk files, and the
// checks on a typed file name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/TempDir.h"
#include "platform/PrinterPorts.h"

using namespace numerika;
namespace fs = std::filesystem;

namespace {

using test::TempDir;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read or run right after.
void spit(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// LPT2 on a named pipe made in dir, with no reader yet: the pipe's name, or
// "" when it cannot be made.
std::string pipeonlpt2(const TempDir& dir, PortDevices& devices) {
    const std::string fifo = dir / "printer";
    if (::mkfifo(fifo.c_str(), 0600) != 0) return "";
    devices.lpt2 = {fifo};
    return fifo;
}

// A stand-in for the print command: a script that stores its input.
std::string queuescript(const TempDir& dir, const std::string& store, int exitcode) {
    // The script reads its whole input before it exits, so the stored copy is complete even when
    // the exit code reports a failure.
    const std::string script = dir / "fakelp";
    spit(script, "#!/bin/sh\ncat > '" + store + "'\nexit " + std::to_string(exitcode) + "\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

// The length is given explicitly and covers all 10 bytes. Line ends, a control character and bytes
// above 0x7F are in it because text translation or a terminal in line mode would change or swallow
// them.
const std::string Sample = std::string("line\r\n\x04\xB0\xFF\f", 10);

}  // namespace

TEST(PrinterPorts, Lpt1FeedsThePrintCommandAndReportsItsExitStatus) {
    TempDir dir;
    PortDevices devices;
    devices.lpcommand = queuescript(dir, dir / "queued", 0);
    // With no printer device to fall back on, a sink can come from the print command alone.
    devices.lpt1 = {};
    auto sink = openport(Port::LPT1, devices);
    ASSERT_TRUE(sink);
    EXPECT_TRUE(sink->write(Sample));
    // finish reports the command's exit status, so the script has ended by then and its stored
    // file can be compared.
    EXPECT_TRUE(sink->finish());
    EXPECT_EQ(slurp(dir / "queued"), Sample);

    devices.lpcommand = queuescript(dir, dir / "refused", 1);
    sink = openport(Port::LPT1, devices);
    ASSERT_TRUE(sink);
    sink->write(Sample);
    EXPECT_FALSE(sink->finish());  // the queue did not take it
}

// A cancelled printout is not handed to the queue, and finishing does not
// wait for a print command that neither reads nor ends (one stuck on its
// server).
TEST(PrinterPorts, ACancelledQueuePrintoutIsNotQueuedAndFinishesAtOnce) {
    TempDir dir;
    PortDevices devices;
    devices.lpt1 = {};
    const std::string storing = dir / "storinglp";
    spit(storing, "#!/bin/sh\ncat > '" + std::string(dir / "part") + "' && mv '" + std::string(dir / "part") +
                      "' '" + std::string(dir / "queued") + "'\n");
    const std::string stuck = dir / "stucklp";
    spit(stuck, "#!/bin/sh\ntrap '' TERM\necho started > '" + std::string(dir / "started") + "'\nexec sleep 30\n");
    for (const std::string& script : {storing, stuck}) ::chmod(script.c_str(), 0755);
    const struct {
        std::string command;
        std::string written;
        std::string started;  // a file the command makes once it is under way
    } cases[] = {
        {storing, Sample, ""},
        {stuck, std::string(200 * 1024, 'x'), dir / "started"},  // more than its pipe holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        devices.lpcommand = c.command;
        auto sink = openport(Port::LPT1, devices);
        ASSERT_TRUE(sink);
        sink->write(c.written);
        sink->push();
        if (c.command == stuck) {
            EXPECT_EQ(sink->backlog(), c.written.size());  // the bytes in its pipe count too
        }
        for (int i = 0; i < 250 && !c.started.empty() && slurp(c.started).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = std::chrono::steady_clock::now();
        sink->discard();
        EXPECT_TRUE(sink->finish());  // a cancel, not a lost printout
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_FALSE(fs::exists(dir / "queued")) << "the cancelled printout was queued";
}

TEST(PrinterPorts, WithoutAPrintCommandLpt1UsesTheFirstPrinterDeviceThatOpens) {
    TempDir dir;
    spit(dir / "lp0", "");
    PortDevices devices;
    devices.lpcommand = dir / "no-such-lp";
    // The devices are tried in order: the first does not exist and is passed over, the second
    // opens and takes the output.
    devices.lpt1 = {dir / "missing", dir / "lp0"};
    auto sink = openport(Port::LPT1, devices);
    ASSERT_TRUE(sink);
    sink->write(Sample);
    EXPECT_TRUE(sink->finish());
    EXPECT_EQ(slurp(dir / "lp0"), Sample);

    devices.lpt1 = {dir / "missing"};
    EXPECT_FALSE(openport(Port::LPT1, devices));
    devices.lpt2 = {};
    EXPECT_FALSE(openport(Port::LPT2, devices));
}

TEST(PrinterPorts, APipeWithoutAReaderIsNotAvailableAndAReaderThatLeavesLosesTheOutput) {
    TempDir dir;
    PortDevices devices;
    const std::string fifo = pipeonlpt2(dir, devices);
    ASSERT_FALSE(fifo.empty());
    EXPECT_FALSE(openport(Port::LPT2, devices));  // does not wait for a reader

    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto sink = openport(Port::LPT2, devices);
    ASSERT_TRUE(sink);
    sink->write(Sample);
    ASSERT_TRUE(sink->finish());
    char got[64];
    ASSERT_EQ(::read(reader, got, sizeof got), static_cast<ssize_t>(Sample.size()));
    EXPECT_EQ(std::string(got, Sample.size()), Sample);

    sink = openport(Port::LPT2, devices);
    ASSERT_TRUE(sink);
    ::close(reader);  // the printer goes away: no SIGPIPE, a reported loss
    sink->write(Sample);
    EXPECT_FALSE(sink->finish());
}

// A reader that stops reading: writes never wait, the bytes it has not
// taken are held as the backlog and handed over as it reads again; a
// cancel drops them and finishing does not wait.
TEST(PrinterPorts, ADeviceThatStopsTakingHoldsTheBytesBackWithoutBlocking) {
    TempDir dir;
    PortDevices devices;
    const std::string fifo = pipeonlpt2(dir, devices);
    ASSERT_FALSE(fifo.empty());
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    auto sink = openport(Port::LPT2, devices);
    ASSERT_TRUE(sink);
    std::string all;
    for (int i = 0; i < 3000; ++i) all += "line " + std::to_string(i) + " of the printout\r\n";
    ASSERT_GT(all.size(), 64u * 1024u);
    EXPECT_TRUE(sink->write(all));  // returns although the pipe holds one page
    EXPECT_TRUE(sink->push());
    const std::size_t held = sink->backlog();
    EXPECT_GT(held, 0u);
    EXPECT_LE(held, all.size() - 4096);
    EXPECT_GE(sink->waitdescriptor(), 0);

    // Reading it all as the sink hands it over gives the bytes in order.
    std::string got;
    char buffer[8192];
    for (int round = 0; round < 10000 && got.size() < all.size(); ++round) {
        sink->push();
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, all);
    EXPECT_EQ(sink->backlog(), 0u);
    EXPECT_TRUE(sink->finish());

    // Cancelled while the reader reads nothing: what it has not taken is
    // dropped and finish() ends at once.
    sink = openport(Port::LPT2, devices);
    ASSERT_TRUE(sink);
    sink->write(all);
    sink->push();
    ASSERT_GT(sink->backlog(), 0u);
    sink->discard();
    EXPECT_EQ(sink->backlog(), 0u);
    EXPECT_TRUE(sink->finish());
    ::close(reader);
}

TEST(PrinterPorts, SerialPortsAreRawAt9600Baud8N1) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    PortDevices devices;
    devices.com2 = ::ptsname(master);
    auto sink = openport(Port::COM2, devices);
    ASSERT_TRUE(sink);

    // Terminal settings belong to the device and not to one descriptor, so a second opening shows
    // what the port set. The sink stays open meanwhile.
    const int slave = ::open(devices.com2.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);  // no output translation
    ::close(slave);

    sink->write(Sample);
    ASSERT_TRUE(sink->finish());
    char got[64];
    // With output translation on, the line feed would gain a carriage return and 11 bytes would
    // arrive instead of 10.
    EXPECT_EQ(::read(master, got, sizeof got), static_cast<ssize_t>(Sample.size()));
    EXPECT_EQ(std::string(got, Sample.size()), Sample);
    ::close(master);

    devices.com1 = "/nonexistent/ttyS0";
    EXPECT_FALSE(openport(Port::COM1, devices));
}

TEST(DiskFile, CheckingANameChangesNothingAndCreatingReplacesTheOldFile) {
    TempDir dir;
    const std::string old = dir / "printout.txt";
    spit(old, "older printout");
    EXPECT_TRUE(canwritefile(old));
    EXPECT_EQ(slurp(old), "older printout");
    // A name not yet in use is accepted, and the check must leave no empty file behind.
    EXPECT_TRUE(canwritefile(dir / "new.txt"));
    EXPECT_FALSE(fs::exists(dir / "new.txt"));

    auto sink = createoutputfile(old);
    ASSERT_TRUE(sink);
    sink->write("x\r\n");
    EXPECT_TRUE(sink->finish());
    EXPECT_EQ(slurp(old), "x\r\n");
}

TEST(DiskFile, NamesThatCannotBeAnOrdinaryFileAreRefused) {
    TempDir dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& bad : {(dir / "missing/x.txt").string(), (dir / "").string(), fifo, std::string("/dev/null"), std::string()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(canwritefile(bad));
        EXPECT_FALSE(createoutputfile(bad));
    }
}

TEST(DiskFile, SameFileFollowsLinksAndSpellingsOfTheDirectory) {
    TempDir dir;
    spit(dir / "numerika.dat", "data");
    fs::create_symlink(dir / "numerika.dat", dir / "link");
    EXPECT_TRUE(samefile(dir / "link", dir / "numerika.dat"));
    EXPECT_TRUE(samefile(dir / "./numerika.dat", dir / "numerika.dat"));
    EXPECT_FALSE(samefile(dir / "other.txt", dir / "numerika.dat"));
    // Names that do not exist yet compare by directory and name.
    fs::create_directory(dir / "sub");
    // Neither path names an existing file, so the directories are resolved and the last parts
    // compared. The directory sub has to exist for the ".." to be followed.
    EXPECT_TRUE(samefile(dir / "sub/../hword.idx", dir / "hword.idx"));
    EXPECT_FALSE(samefile(dir / "HWORD.IDX", dir / "hword.idx"));
    // The third argument makes the comparison of names ignore case; without it the two spellings
    // are different files.
    EXPECT_TRUE(samefile(dir / "HWORD.IDX", dir / "hword.idx", true));
}
