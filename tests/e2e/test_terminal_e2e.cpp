// The terminal console in a real terminal (tmux at 80 x 25): glyphs and
// colours where they were written, keys decoded from what tmux sends, the
// hand-over to a started program, the size notice, and the terminal given
// back after a normal end, a fatal error, a signal, a crash and end of input.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "e2e/E2e.h"
#include "platform/Keys.h"

using namespace numerika::e2e;
namespace key = numerika::key;

namespace {

const std::string Probe = RENDER_PROBE;

// Reads the probe's process id off the captured screen: the first row that starts with "pid "
// counts, and std::stoi stops at the first character after the digits. -1 means that no such row
// is showing, so wait for the probe's screen before calling this.
int probepid(const TmuxSession& s) {
    for (const std::string& line : s.lines())
        if (line.rfind("pid ", 0) == 0) return std::stoi(line.substr(4));
    return -1;
}

// Used only to show the row as it really was when a key check fails; an empty string means that no
// row starts with "keys ".
std::string keyrow(const TmuxSession& s) {
    for (const std::string& line : s.lines())
        if (line.rfind("keys ", 0) == 0) return line;
    return "";
}

}  // namespace

TEST(TerminalE2E, GlyphsAndColoursAppearWhereWritten) {
    E2E_REQUIRE();
    struct Expect {
        int row, col;  // 0-based in the capture
        const char* glyph;
        int fg16, bg;  // SGR with 16 colours; 8-colour terminals use bold + fg16 - 60
    };
    const Expect cells[] = {
        {0, 0, "\u2554", 93, 44}, {0, 1, "\u2550", 93, 44}, {0, 3, "\u2557", 93, 44},  // yellow on blue
        {1, 0, "\u2588", 97, 41}, {1, 1, "\u2591", 97, 41}, {1, 2, "\u2665", 97, 41},  // white on red
        {1, 3, "\u2666", 97, 41}, {2, 0, "g", 32, 40},      {2, 9, "l", 91, 46},       // green; light red on cyan
        {3, 0, "\u2190", 37, 40}, {3, 1, "\u2022", 37, 40}, {3, 2, "\u266A", 37, 40},  // ESC, BEL, CR as glyphs
        {3, 3, "\u2302", 37, 40},
    };
    // The same picture is checked under two TERM values, because the bright colours come back in a
    // different form for "screen" than for "tmux-256color". Each pass has its own session, so
    // nothing carries over from the first.
    for (const std::string term : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(term);
        TmuxSession s(reporting(Probe, true), ".", 80, 25, term);
        ASSERT_TRUE(s.waitfor("READY")) << s.text();
        const auto grid = s.cells();
        ASSERT_GE(grid.size(), 25u);
        for (const Expect& e : cells) {
            // The rows need no check of their own, as the table goes no further than row 3 and the
            // grid has at least 25. A captured row may be shorter than the column wanted, though,
            // so its length is tested before it is indexed.
            ASSERT_LT(static_cast<std::size_t>(e.col), grid[static_cast<std::size_t>(e.row)].size());
            const TermCell& c = grid[static_cast<std::size_t>(e.row)][static_cast<std::size_t>(e.col)];
            EXPECT_EQ(c.glyph, e.glyph) << "row " << e.row << " col " << e.col;
            EXPECT_EQ(c.bg, e.bg) << "row " << e.row << " col " << e.col;
            // Bright foregrounds (90 to 97) turn into bold plus the basic colour here: yellow 93
            // is expected as bold 33, white 97 as bold 37. Codes below 90, such as green 32, are
            // the same under both terminals.
            if (term == "screen" && e.fg16 >= 90) {
                EXPECT_EQ(c.fg, e.fg16 - 60) << "row " << e.row << " col " << e.col;
                EXPECT_TRUE(c.bold) << "row " << e.row << " col " << e.col;
            } else {
                EXPECT_EQ(c.fg, e.fg16) << "row " << e.row << " col " << e.col;
            }
        }
        // Row 24 is the last of the 25, so this also proves that output reaches the bottom line;
        // "RE" is the start of READY.
        EXPECT_EQ(grid[24][69].glyph + grid[24][70].glyph, "RE");
        s.keys({"q"});
        ASSERT_TRUE(s.waitfor("status=0")) << s.text();
        expectrestored(s);
        EXPECT_EQ(s.text().find("READY"), std::string::npos) << "the program's screen stays after it ended";
    }
}

TEST(TerminalE2E, KeysAreDecodedFromWhatTheTerminalSends) {
    E2E_REQUIRE();
    TmuxSession s(reporting(Probe, true));
    ASSERT_TRUE(s.waitfor("READY"));
    // Takes the codes in the order the keys were pressed and builds the wanted text backwards,
    // since the probe's row has the newest key right after "keys". Enter and then Tab are thus
    // looked for as "keys", the Tab code, the Enter code.
    const auto expectkeys = [&](std::initializer_list<int> codes) {
        std::string want = "keys";
        for (auto it = std::rbegin(codes); it != std::rend(codes); ++it) want += " " + std::to_string(*it);
        EXPECT_TRUE(s.waitfor(want, 3000)) << "want: " << want << "\nhave: " << keyrow(s);
    };
    s.keys({"Left", "C-Left", "C-Right", "F1", "F10", "Home"});
    expectkeys({key::Left, key::CtrlLeft, key::CtrlRight, key::F1, key::F10, key::Home});
    s.keys({"End", "IC", "DC", "PPage", "NPage", "BSpace"});
    // F10 and Home are left over from the batch before: the row keeps earlier keys, and repeating
    // them here shows that nothing slipped in between the two batches.
    expectkeys({key::F10, key::Home, key::End, key::Insert, key::Delete, key::PageUp, key::PageDown,
                key::Backspace});
    s.keys({"Enter", "Tab", "C-a", "Escape"});
    s.literal("\xC3\xA9\xE2\x82\xAC" "z");  // é, then a euro sign (refused), then z
    // 130 (0x82) is é in code page 437. The euro sign has no place in that page, and z has to
    // follow 130 directly, so any code produced for the euro would break the match.
    expectkeys({key::Enter, key::Tab, key::CtrlA, key::Escape, 130, 'z'});
    s.keys({"q"});
    EXPECT_TRUE(s.waitfor("status=0"));
}

TEST(TerminalE2E, MouseReportsMoveThePointerAndPressButtons) {
    E2E_REQUIRE();
    TmuxSession s(reporting(Probe + " mouse", true));
    ASSERT_TRUE(s.waitfor("READY"));
    EXPECT_EQ(s.query("#{mouse_any_flag}#{mouse_sgr_flag}"), "11");  // reporting asked for
    // SGR reports count from 1 while the pointer is in pixels from 0, with cells of 8 by 8: column
    // 11 gives (11 - 1) * 8 = 80 and row 6 gives (6 - 1) * 8 = 40.
    s.literal("\x1b[<0;11;6M");  // left press at column 11, row 6
    EXPECT_TRUE(s.waitfor("mouse 80,40 L-", 3000)) << s.text();
    // A small "m" at the end marks a release. Button code 35 is 32 for motion plus 3 for no button
    // held, and row 7 puts the pointer at (7 - 1) * 8 = 48.
    s.literal("\x1b[<0;11;6m\x1b[<35;11;7M");  // release, then move one row down
    EXPECT_TRUE(s.waitfor("mouse 80,48 -- dy 18", 3000)) << s.text();
    s.keys({"q"});
    EXPECT_TRUE(s.waitfor("status=0"));
}

TEST(TerminalE2E, StartedProgramContinuesThePictureWithTheBlock) {
    E2E_REQUIRE();
    TmuxSession s(reporting(Probe, true));
    ASSERT_TRUE(s.waitfor("READY"));
    const int pid = probepid(s);
    s.keys({"c"});
    ASSERT_TRUE(s.waitfor("B got: hello from A")) << s.text();
    EXPECT_EQ(probepid(s), pid) << "the started program replaces the first in the same process";
    const auto grid = s.cells();
    EXPECT_EQ(grid[0][0].glyph, "\u2554");  // the first program's picture is still there
    EXPECT_EQ(grid[0][0].bg, 44);
    EXPECT_NE(s.text().find("READY"), std::string::npos);
    // Still on the alternate screen: the hand-over must not give the terminal back in between, or
    // the first program's picture would be lost.
    EXPECT_EQ(s.query("#{alternate_on}"), "1");
    s.keys({"q"});
    ASSERT_TRUE(s.waitfor("status=0")) << s.text();
    expectrestored(s);
}

TEST(TerminalE2E, SmallTerminalShowsANoticeUntilResized) {
    E2E_REQUIRE();
    TmuxSession s(reporting(Probe, true));
    ASSERT_TRUE(s.waitfor("READY"));
    s.resize(60, 20);
    EXPECT_TRUE(s.waitfor("Terminal too small.")) << s.text();
    EXPECT_TRUE(s.waitfor("is 60 x 20.")) << s.text();
    s.resize(100, 30);  // larger: the screen at the top left
    EXPECT_TRUE(s.waitfor("READY")) << s.text();
    EXPECT_EQ(s.cells()[0][0].glyph, "\u2554");
    EXPECT_EQ(s.text().find("too small"), std::string::npos);
    s.keys({"q"});
    EXPECT_TRUE(s.waitfor("status=0"));
}

TEST(TerminalE2E, TerminalIsRestoredOnEveryWayOut) {
    E2E_REQUIRE();
    const struct {
        const char* how;
        std::string command;
        const char* keys;  // "" for a signal
        // A shell reports death by a signal as 128 plus its number: SIGABRT (6) gives 134 and
        // SIGTERM (15) gives 143.
        const char* status;
        const char* shown;  // text left readable afterwards, if any
    } ways[] = {
        {"fatal error", Probe, "f", "status=1", "Error: probe fatal message"},
        {"crash", Probe, "a", "status=134", nullptr},
        {"SIGTERM", Probe, "", "status=143", nullptr},
        {"end of input", Probe + " </dev/null", nullptr, "status=0", nullptr},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        TmuxSession s(reporting(w.command, true));
        // With its input at end of file the probe finishes unasked, so READY may be gone before it
        // could be seen; that case goes straight to the status.
        if (w.keys != nullptr) {
            ASSERT_TRUE(s.waitfor("READY")) << s.text();
            if (*w.keys != '\0') {
                s.keys({w.keys});
            } else {
                const int pid = probepid(s);
                // Must stop here on -1: kill() with that pid would signal every process the user
                // may signal, not just the probe.
                ASSERT_GT(pid, 0);
                ASSERT_EQ(kill(pid, SIGTERM), 0);
            }
        }
        ASSERT_TRUE(s.waitfor(w.status)) << s.text();
        if (w.shown != nullptr) {
            EXPECT_NE(s.text().find(w.shown), std::string::npos) << s.text();
        }
        expectrestored(s);
    }
}
