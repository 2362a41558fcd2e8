// nummain in a real terminal (tmux, 80 x 25) keeps the terminal whole: a
// stored record whose text holds control codes and escape sequences is
// shown as code page 437 glyphs and changes neither the title nor a mode;
// every way out (exit, fatal error, interrupt, hang-up, termination, crash
// signals) hands back a sane terminal with the signal's exit status; a
// terminal made too small and then right again is redrawn; a closed
// terminal or input ends the program instead of leaving it spinning.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/E2e.h"
#include "platform/cp437.h"

using namespace numerika::e2e;

namespace {

const std::string NumMain = program("nummain");
const std::string NumSort = program("numsort");

std::string bytes(int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) s.push_back(static_cast<char>(c));
    return s;
}

std::string field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

void put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The record the terminal must survive: every code from 1 to 255 in its
// text fields and comment lines, and sequences that would retitle the
// terminal, leave its alternate screen, clear or reset it if sent raw.
struct ControlRecord {
    std::string word = "A" + bytes(1, 29);
    std::string meaning = std::string("\x1e\x1f\x7f\x9b\xff", 5) + bytes(128, 152);
    std::string location = bytes(153, 160);
    std::vector<std::string> comments{
        bytes(161, 236),
        bytes(237, 255) + "\x1b]2;PWNED\x07\x1b[?1049l\x1b[2J\x9b?25l\x9d" "0;X\x9c\x1b" "c\x0e\x0f\x05",
        bytes(1, 31) + "\x7f" + bytes(32, 60),
        "\x90q\x9c\x98x\x9c\x9e\x9f\x8d\x8e\x8f\x84\x85\x88 plain text after them",
        bytes(100, 175)};

    // The 84 bytes of the word record: fields blank-padded, integers
    // little-endian, its five comment lines from line 1.
    std::string recordbytes() const {
        std::string r = field(word, 30) + field(meaning, 30);
        put16(r, 1);  // Hebrew
        for (int v : {1, 0, 0, 0}) put16(r, v);
        r += field(location, 8);
        r += std::string("\x01\x00\x00\x00", 4);  // commentstart 1
        put16(r, 5);
        return r;
    }
};

// The code page 437 glyphs of a text, trailing blanks removed, as the
// terminal shows them.
std::string glyphs(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    std::string out;
    for (const char c : t) numerika::cp437::appendutf8(out, numerika::cp437::tounicode(static_cast<std::uint8_t>(c)));
    return out;
}

// A fresh workspace of the test's own.
class Workspace {
public:
    explicit Workspace(const std::string& tag) : dir_("whole_" + tag) { freshworkspace(dir_.path()); }

    // One Hebrew record, its comment lines and its word index.
    void controlrecord(const ControlRecord& r) {
        writefile(dir_ / "numerika.dat", r.recordbytes());
        std::string lines;
        for (const std::string& l : r.comments) lines += field(l, 76);
        writefile(dir_ / "comment.dat", lines);
        writefile(dir_ / "hword.idx", std::string("\x01\x00", 2));
    }

    const fs::path& dir() const { return dir_.path(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    TestDir dir_;
};

// Starts the program with its pid in the file "pid" (sh execs it, so the
// pid is the program's own).
std::string launch(const std::string& program) {
    return "sh -c 'echo $$ > pid; exec \"$0\"' " + TmuxSession::quote(program);
}

int readpid(const Workspace& ws) {
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(ws.path("pid"));
        int pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

// utime + stime of a process in clock ticks, or -1 once it is gone (or a
// zombie, which runs no more).
long cputicks(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string state;
    rest >> state;
    if (state == "Z" || state == "X") return -1;
    std::string skip;
    for (int i = 0; i < 10; ++i) rest >> skip;  // fields 4..13
    long utime = 0, stime = 0;
    rest >> utime >> stime;
    return utime + stime;
}

}  // namespace

TEST(TerminalWholeE2E, StoredControlCodesShowAsGlyphsAndChangeNoMode) {
    E2E_REQUIRE("nummain", "numsort");
    Workspace ws("glyphs");
    const ControlRecord control;
    ws.controlrecord(control);

    TmuxSession s(reporting(launch(NumMain), true), ws.dir().string());
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    const std::string title = s.query("#{pane_title}");
    s.keys({"s"});
    ASSERT_TRUE(s.waitfor("SEARCH THE DATA BASE")) << s.text();
    s.keys({"1"});
    ASSERT_TRUE(s.waitfor("Word to search for")) << s.text();
    s.literal("A");
    s.keys({"Enter"});
    if (s.waitfor("Press any key to continue.", 1500)) s.keys({"Enter"});  // the nearest record is shown
    ASSERT_TRUE(s.waitfor("Record #:")) << s.text();
    ASSERT_TRUE(s.waitfor("Display the next record")) << s.text();

    const std::vector<std::string> rows = s.lines();
    ASSERT_GE(rows.size(), 19u);
    const auto shows = [&](std::size_t row, const std::string& text, const char* what) {
        EXPECT_NE(rows[row].find(glyphs(text)), std::string::npos) << what << "\nrow: " << rows[row];
    };
    shows(5, control.word, "word");
    shows(7, control.meaning, "meaning");
    shows(12, control.location, "location");
    for (std::size_t i = 0; i < control.comments.size(); ++i) shows(14 + i, control.comments[i], "comment line");

    // Nothing got through as a sequence: same title, still the program's
    // screen, no charset shift (the glyphs above), the frame intact.
    EXPECT_EQ(s.query("#{pane_title}"), title);
    EXPECT_EQ(s.query("#{alternate_on}"), "1");
    EXPECT_EQ(s.query("#{insert_flag}#{origin_flag}#{keypad_flag}"), "000");
    EXPECT_EQ(s.lines()[0].rfind("\u2554", 0), 0u) << s.lines()[0];

    s.keys({"Escape"});
    ASSERT_TRUE(s.waitfor("SEARCH THE DATA BASE")) << s.text();
    s.keys({"c"});
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    ASSERT_TRUE(exitnummain(s)) << s.text();
    expectrestored(s);
    // A second look: the shell's screen, none of the program's left over.
    const std::string after = s.text();
    EXPECT_EQ(after.find("Record #:"), std::string::npos) << after;
    EXPECT_EQ(after.find("Main Menu"), std::string::npos) << after;
    EXPECT_EQ(s.query("#{pane_title}"), title);
}

TEST(TerminalWholeE2E, EveryWayOutRestoresTheTerminalWithItsStatus) {
    E2E_REQUIRE("nummain", "numsort");
    const struct {
        const char* how;
        int signal;       // 0: none sent
        const char* status;
    } ways[] = {
        {"SIGINT", SIGINT, "status=130"},   {"SIGHUP", SIGHUP, "status=129"},   {"SIGTERM", SIGTERM, "status=143"},
        {"SIGQUIT", SIGQUIT, "status=131"},
        {"SIGSEGV", SIGSEGV, "status=139"}, {"SIGABRT", SIGABRT, "status=134"}, {"SIGBUS", SIGBUS, "status=135"},
        {"SIGFPE", SIGFPE, "status=136"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        Workspace ws("signal");
        TmuxSession s(reporting(launch(NumMain), true), ws.dir().string());
        ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
        EXPECT_EQ(s.query("#{alternate_on}"), "1");
        const int pid = readpid(ws);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, w.signal), 0);
        ASSERT_TRUE(s.waitfor(w.status)) << s.text();
        expectrestored(s);
    }

    SCOPED_TRACE("fatal error at start-up");
    Workspace ws("fatal");
    fs::remove(ws.dir() / "numerika.scr");
    TmuxSession s(reporting(launch(NumMain), true), ws.dir().string());
    ASSERT_TRUE(s.waitfor("status=1")) << s.text();
    EXPECT_NE(s.text().find("numerika.scr"), std::string::npos) << "the message stays readable\n" << s.text();
    expectrestored(s);
}

TEST(TerminalWholeE2E, AFatalMessageShowsControlBytesFromTheSettingsAsGlyphs) {
    E2E_REQUIRE("nummain", "numsort");
    ASSERT_TRUE(fs::exists(NumSort)) << "build numsort first: " << NumSort;
    Workspace ws("fatalbytes");
    // A data path with an escape sequence in it, as a damaged settings file
    // might hold: numsort names the missing "sortopts.dat" under it.
    writefile(ws.dir() / "numerika.set", "A:\r\nC:\r\n\r\n\x1b]2;PWNED\x07/\r\n");
    TmuxSession s(reporting(launch(NumSort), true), ws.dir().string());
    ASSERT_TRUE(s.waitfor("status=1")) << s.text();
    EXPECT_NE(s.text().find("sortopts.dat"), std::string::npos) << s.text();
    EXPECT_NE(s.query("#{pane_title}"), "PWNED") << "the settings' bytes reached the terminal as a sequence";
    expectrestored(s);
}

TEST(TerminalWholeE2E, TooSmallAndBackRedrawsTheSameScreen) {
    E2E_REQUIRE("nummain", "numsort");
    Workspace ws("resize");
    TmuxSession s(reporting(launch(NumMain), true), ws.dir().string());
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string before = s.colourtext();
    for (const auto& [cols, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{40, 10}}) {
        s.resize(cols, rows);
        EXPECT_TRUE(s.waitfor("Terminal too small.")) << cols << " x " << rows << "\n" << s.text();
        s.keys({"s"});  // typed at the notice: must not act on a screen nobody sees
    }
    s.resize(80, 25);
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(s.colourtext(), before) << "the screen after the resize differs:\n" << s.text();
    ASSERT_TRUE(exitnummain(s)) << s.text();
    expectrestored(s);
}

TEST(TerminalWholeE2E, AClosedTerminalOrInputEndsTheProgramWithoutSpinning) {
    E2E_REQUIRE("nummain", "numsort");
    const struct {
        const char* how;
        std::string command;
        bool killterminal;
    } ways[] = {
        {"terminal closed", launch(NumMain), true},
        {"terminal closed, hang-up ignored", "trap '' HUP; " + launch(NumMain), true},
        {"input closed", "sleep 1 | " + launch(NumMain), false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        Workspace ws("closed");
        TmuxSession s(w.command + "; exec sleep 60", ws.dir().string());
        ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
        const int pid = readpid(ws);
        ASSERT_GT(pid, 0);
        const long before = cputicks(pid);
        ASSERT_GE(before, 0);
        if (w.killterminal) s.tmux("kill-server");
        // It must be gone within a second, having used next to no CPU.
        long last = before;
        for (int i = 0; i < 100; ++i) {
            const long t = cputicks(pid);
            if (t < 0) break;
            last = t;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const long now = cputicks(pid);
        if (now >= 0) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long later = cputicks(pid);
            kill(pid, SIGKILL);
            ADD_FAILURE() << "still running 1 s after its terminal or input closed, using " << (later - now)
                          << " ticks of CPU in the next second";
            continue;
        }
        EXPECT_LE(last - before, 30) << "CPU ticks used on the way out";
    }
}

// Ctrl+L repaints the whole screen after something else wrote over it, and
// Ctrl+C leaves a screen as Escape does.
TEST(TerminalWholeE2E, CtrlLRepaintsAndCtrlCActsAsEscape) {
    E2E_REQUIRE("nummain");
    Workspace ws("ctrll");
    TmuxSession s(reporting(launch(NumMain), true), ws.dir().string());
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string before = s.colourtext();
    {
        std::ofstream tty(s.query("#{pane_tty}"), std::ios::binary);
        tty << "\x1b[0m\x1b[2J\x1b[3;5H\x1b[41mgarbage from another program\x1b[20;1Hmore" << std::flush;
    }
    ASSERT_TRUE(s.waitfor("garbage from another program")) << s.text();
    s.keys({"C-l"});
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(s.colourtext(), before) << s.text();

    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"C-c"});  // as Escape: the exit question is answered "no"
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(s.colourtext(), before) << s.text();
    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Y"});
    ASSERT_TRUE(s.waitfor("status=0")) << s.text();
    expectrestored(s);
}

// Ctrl+Z in a shell with job control: the shell gets its terminal back and
// reports the stopped job; "fg" brings back the same screen.
TEST(TerminalWholeE2E, CtrlZSuspendsAndFgGivesTheSameScreen) {
    E2E_REQUIRE("nummain");
    Workspace ws("ctrlz");
    TmuxSession s("PS1='shell> ' exec bash --norc --noprofile -i", ws.dir().string());
    ASSERT_TRUE(s.waitfor("shell>")) << s.text();
    s.literal(TmuxSession::quote(NumMain));
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string before = s.colourtext();

    s.keys({"C-z"});
    ASSERT_TRUE(s.waitfor("Stopped")) << s.text();
    EXPECT_EQ(s.query("#{alternate_on}"), "0");
    EXPECT_EQ(s.query("#{cursor_flag}"), "1");
    s.literal("stty -a | grep -o -w -e -icanon -e icanon; fg");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(s.colourtext(), before) << s.text();

    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Y"});
    ASSERT_TRUE(s.waitfor("shell>")) << s.text();
    const std::string after = s.text();
    EXPECT_NE(after.find("\nicanon"), std::string::npos) << "the stopped program left raw mode on:\n" << after;
}

// A terminal without an alternate screen: the last picture is cleared at the
// end, so the shell's prompt starts on an empty screen.
TEST(TerminalWholeE2E, WithoutAnAlternateScreenTheEndClearsTheScreen) {
    E2E_REQUIRE("nummain");
    for (const char* term : {"linux", "vt100"}) {
        Workspace ws(std::string("noalt-") + term);
        TmuxSession s(reporting(launch(NumMain)), ws.dir().string(), 80, 25, term);
        ASSERT_TRUE(s.waitfor("Main Menu")) << term << "\n" << s.text();
        s.keys({"e"});
        ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << term << "\n" << s.text();
        s.keys({"Y"});
        ASSERT_TRUE(s.waitfor("status=0")) << term << "\n" << s.text();
        const std::vector<std::string> rows = s.lines();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].rfind("status=0", 0), 0u) << term << "\n" << s.text();
        EXPECT_EQ(s.text().find("Main Menu"), std::string::npos) << term << "\n" << s.text();
        EXPECT_EQ(s.text().find("confirm exit"), std::string::npos) << term << "\n" << s.text();
    }
}

// A pack reads no keys from start to end: what it writes must still reach
// the terminal, the panel with its counts and the final message before the
// panel is restored. The pane's output is recorded byte for byte.
TEST(TerminalWholeE2E, APackOfAFullFileShowsItsPanelAndItsFinalMessage) {
    E2E_REQUIRE("nummain");
    Workspace ws("pack");
    ControlRecord plain;
    plain.word = "WORD";
    plain.meaning = "MEANING";
    plain.location = "";
    std::string all;
    for (int i = 0; i < 32767; ++i) {
        std::string r = plain.recordbytes();
        r.replace(76, 6, std::string(6, '\0'));  // no comments
        all += r;
    }
    writefile(ws.dir() / "numerika.dat", all);
    const std::string log = ws.path("output.log");
    TmuxSession s(reporting(launch(NumMain)), ws.dir().string());
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    s.tmux("pipe-pane -o -t " + s.query("#{pane_id}") + " " + TmuxSession::quote("cat >> " + log));
    s.keys({"f"});
    ASSERT_TRUE(s.waitfor("Pack Hebrew / Greek data file")) << s.text();
    s.keys({"1"});
    std::string out;
    for (int i = 0; i < 200 && out.find("Special indexes deleted.") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(log, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(out.find("Packing the Hebrew/Greek data file."), std::string::npos);
    EXPECT_NE(out.find("Reading record:"), std::string::npos);
    EXPECT_NE(out.find("32767"), std::string::npos);
    EXPECT_NE(out.find("File packed. Special indexes deleted."), std::string::npos) << out.size() << " bytes";
    ASSERT_TRUE(s.waitfor("Pack Hebrew / Greek data file")) << s.text();
    s.keys({"0"});
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    s.keys({"e"});
    ASSERT_TRUE(s.waitfor("Press 'Y' to confirm exit.")) << s.text();
    s.keys({"Y"});
    ASSERT_TRUE(s.waitfor("status=0")) << s.text();
}

// A pipe named "numerika.scr" (nobody writing to it) must not hold the
// program in its open: it ends at once and says what the name is.
TEST(TerminalWholeE2E, AScreenFileThatIsAPipeEndsTheProgramWithAMessage) {
    E2E_REQUIRE("numerika", "nummain");
    for (const char* name : {"numerika", "nummain"}) {
        Workspace ws(std::string("fifo-") + name);
        fs::remove(ws.dir() / "numerika.scr");
        ASSERT_EQ(::mkfifo(ws.path("numerika.scr").c_str(), 0644), 0);
        TmuxSession s(reporting(launch(program(name)), true), ws.dir().string());
        EXPECT_TRUE(s.waitfor("status=1", 1000)) << name << "\n" << s.text();
        EXPECT_TRUE(s.waitfor("numerika.scr is not an ordinary file", 100)) << name << "\n" << s.text();
        expectrestored(s);
    }
}

namespace {

// 10 KB of what a careless paste brings: letters, digits, Hebrew letters in
// UTF-8, bytes that are no UTF-8, and control codes (Ctrl+Z and Ctrl+backslash
// among them every few hundred bytes). No line end, Escape or Ctrl+C, so the
// word field keeps the focus.
std::string pastemix() {
    const std::string controls = std::string("\x1a\x1c\x0c\x08\x7f\x09\x01\x02\x04\x11\x13\x16\x17\x19");
    std::string out;
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    while (out.size() < 10 * 1024) {
        if (out.size() % 300 == 0) out += "\x1a\x1c";  // at least once in each 300 bytes
        const unsigned kind = next() % 10;
        if (kind < 5) {
            out.push_back(static_cast<char>(next() % 2 ? 'A' + next() % 26 : 'a' + next() % 26));
        } else if (kind < 7) {
            out += std::string("\xD7") + static_cast<char>(0x90 + next() % 27);  // Hebrew alef to tav
        } else if (kind < 8) {
            out.push_back(static_cast<char>(0x80 + next() % 0x80));
        } else {
            out.push_back(controls[next() % controls.size()]);
        }
    }
    return out;
}

bool alive(int pid) { return cputicks(pid) >= 0; }

}  // namespace

// Pasted bytes holding Ctrl+Z and Ctrl+backslash, in a program whose process group
// cannot be stopped (started by a shell without job control): it survives
// every paste, keeps the terminal raw, and still ends cleanly.
TEST(TerminalWholeE2E, PastedControlBytesNeverKillTheProgramNorLeaveTheTerminalCooked) {
    E2E_REQUIRE("nummain");
    Workspace ws("paste");
    const std::string mix = pastemix();
    ASSERT_GE(mix.size(), 10u * 1024u);
    writefile(ws.dir() / "paste.bin", mix);
    TmuxSession s(reporting(launch(NumMain), true), ws.dir().string());
    ASSERT_TRUE(s.waitfor("Main Menu")) << s.text();
    const int pid = readpid(ws);
    ASSERT_GT(pid, 0);
    s.keys({"a"});
    ASSERT_TRUE(s.waitfor("Retain current setting")) << s.text();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitfor("Word to analyse:")) << s.text();
    const std::string tty = s.query("#{pane_tty}");
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("paste " + std::to_string(round));
        s.tmux("load-buffer " + TmuxSession::quote(ws.path("paste.bin")));
        s.tmux("paste-buffer -d -t main");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(alive(pid)) << s.text();
        ASSERT_EQ(s.text().find("status="), std::string::npos) << s.text();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(alive(pid)) << s.text();
    // The terminal is still the program's: raw, no signals from keys.
    std::string modes;
    {
        FILE* p = popen(("stty -a -F " + TmuxSession::quote(tty) + " 2>&1").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) modes.append(buffer, n);
        pclose(p);
    }
    std::replace(modes.begin(), modes.end(), '\n', ' ');
    modes = " " + modes + " ";
    for (const char* mode : {" -icanon ", " -echo ", " -isig "}) EXPECT_NE(modes.find(mode), std::string::npos) << mode << modes;
    EXPECT_EQ(s.query("#{alternate_on}"), "1");
    s.keys({"C-l"});
    EXPECT_TRUE(s.waitfor("Word to analyse:")) << s.text();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(s.waitfor("status=143")) << s.text();
    expectrestored(s);
}
