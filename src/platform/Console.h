// The whole machine as the programs see it: text screen, keyboard, mouse
// driver, speaker, clock, pauses, the memory measure and program hand-over.
// Everything above the platform layer draws and reads input only through
// a Console&. Two implementations: TerminalConsole (ncurses) and
// ScriptedConsole (tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ArrayMemory.h"
#include "platform/Keys.h"
#include "platform/OutputSink.h"
#include "platform/ScreenBuffer.h"

namespace numerika {

// Turns one typed character (its key code, 32..255 or key::Character, and
// the character it was typed as) into the code page 437 text it puts into a
// field, one or more cells; nothing refuses it. A field that takes words
// supplies one; every other field takes the key code as it is.
using CharFilter = std::function<std::optional<std::string>(int key, char32_t codepoint)>;

struct VideoState {
    int mode = 3;  // 80-column colour text
    int columns = ScreenCols;
    int page = 0;
};

struct ClockReading {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    double secondsSinceMidnight = 0.0;  // with fraction
};

// Mouse in the driver's model: positions on the 640 x 200 grid (the cell at
// row r, column c is (8 (c - 1), 8 (r - 1))), buttons as flags, motion counts
// ("mickeys", positive = right / down) accumulated since the last reading:
// 9 per column and 18 per row of pointer movement, so one row is just above
// the window menu's threshold of 17.
struct MouseReading {
    bool left = false;
    bool right = false;
    int x = 0;
    int y = 0;
};

struct MouseState {
    bool present = false;
    bool visible = false;
    MouseReading now{};
    int motionx = 0;
    int motiony = 0;
    int xmin = 0, ymin = 0, xmax = 639, ymax = 199;
    std::uint16_t screenmask = 0x77FF;
    std::uint16_t cursormask = 0x7700;
};

class Console {
public:
    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    virtual ~Console() = default;

    // ---- text screen (rows 1..25, columns 1..80) -------------------------
    ScreenBuffer& screen() { return screen_; }
    const ScreenBuffer& screen() const { return screen_; }
    Cell cell(int row, int col) const { return screen_.get(row, col); }
    void setcell(int row, int col, Cell c) { screen_.set(row, col, c); }

    void locate(int row, int col);
    int cursorrow() const { return row_; }
    int cursorcol() const { return col_; }
    void showcursor(bool visible) { cursorvisible_ = visible; }
    bool cursorvisible() const { return cursorvisible_; }
    // Cursor shape as the first and last scan line of the 8-line cell
    // (6..7 a low bar, 1..7 almost a block).
    void cursorshape(int startline, int endline);
    int cursorstart() const { return cursorstart_; }
    int cursorend() const { return cursorend_; }

    // Current colour: foreground 0..15, background 0..7.
    void color(int fg, int bg);
    std::uint8_t attribute() const { return attr_; }

    // Prints code page 437 bytes at the cursor in the current colour. The
    // cursor advances and wraps to the next row after column 80; at the last
    // cell of the screen it stays there, so the screen never scrolls.
    void print(std::string_view text);
    void printat(int row, int col, std::string_view text) {
        locate(row, col);
        print(text);
    }
    VideoState videomode() const { return VideoState{}; }

    // ---- keyboard ----------------------------------------------------------
    // The next waiting key code, removed from the buffer, or 0 at once
    // (also 0 when the call took in a mouse event instead).
    virtual int keynow() = 0;
    // Sleeps until a key or mouse event may be waiting. Loops that poll
    // keynow() and the mouse call this when both had nothing, so an idle
    // screen costs no CPU. Renders the screen first.
    virtual void waitinput() = 0;
    // Waits for a key and returns its code.
    int waitkey();
    // The character the key last returned by keynow() was typed as: its
    // Unicode code point for a key typed as text, 0 for other keys (and
    // for a key code that came without one, as in a script of codes).
    char32_t keycodepoint() const { return keycodepoint_; }
    // While on, a typed character that code page 437 lacks arrives as
    // key::Character; while off (the default) it is refused with a beep.
    void unicodekeys(bool on) { unicodekeys_ = on; }
    bool unicodekeys() const { return unicodekeys_; }
    // A typed line: echo at the cursor in the current colour, Backspace
    // removes the last character, Escape clears the line, Enter ends it.
    // Characters that would pass column 80 are refused with a beep. With a
    // filter, typed characters (characters code page 437 lacks included)
    // go through it first; a refused one beeps. The cursor is shown at the
    // input position while the line is read and has its former visibility
    // again afterwards.
    std::string inputline(const CharFilter& filter = {});

    // ---- mouse driver model ------------------------------------------------
    // Reset: true when a mouse is present. Only then are the others used.
    bool mousereset();
    void mouseshow() { mouse_.visible = true; }
    void mousehide() { mouse_.visible = false; }
    MouseReading mousenow();
    void mouserange(int xmin, int ymin, int xmax, int ymax);
    void mousemasks(std::uint16_t screenmask, std::uint16_t cursormask);
    // Motion counts since the previous call; reading clears them.
    std::pair<int, int> mousemotion();
    const MouseState& mousestate() const { return mouse_; }

    // ---- speaker, clock, pauses, memory ------------------------------------
    // A tone of hz for ticks of the PC timer (18.2 per second). A terminal
    // may only ring its bell, at a limited rate, whatever the pitch.
    virtual void tone(int hz, int ticks) = 0;
    virtual ClockReading clock() = 0;
    // Waits whole seconds; a key press ends the wait early and stays waiting.
    virtual void pause(int seconds) = 0;
    // Waits the given time without regard to keys.
    virtual void delay(double seconds) = 0;
    // Bytes available for one array: at most ArrayMemoryBound, never the
    // machine's memory.
    virtual std::size_t arraymemory() = 0;
    // Sends pending screen changes to the display now.
    virtual void refresh() = 0;
    // Sends them when the display has not been brought up to date for a
    // while (0.2 s on a terminal) and no input was read meanwhile: work that
    // prints its progress without reading keys shows it at that rate. Cheap
    // when nothing is due; print() calls it.
    virtual void refreshifdue() {}

    // ---- output devices ----------------------------------------------------
    enum class OutputWait {
        Taken,  // the device took some of the sink's backlog
        Input,  // a key (or a mouse event) waits: read it with keynow()
        Idle,   // the time ran out with neither
    };
    // Waits up to ms for the device behind sink to take more of its backlog
    // (handing it over as it does) or for input, whichever comes first;
    // renders first. A lone Escape counts as input once it is told from the
    // start of a key sequence.
    virtual OutputWait waitoutput(OutputSink& sink, int ms) = 0;

    // ---- program hand-over -------------------------------------------------
    // Ends this program and starts another one in its place, handing over
    // the shared-block bytes and the current screen. The path is the
    // settings' ProgramPath joined to a program name ("nummain"); a name
    // without a directory (or with only a drive and backslash directory) is looked
    // up beside the running program, never in the current directory or the
    // search path.
    [[noreturn]] virtual void startprogram(const std::string& program,
                                           std::span<const std::uint8_t> block) = 0;
    // The shared-block bytes handed over by the program that started this
    // one, or nothing when started directly or with a damaged block.
    virtual std::optional<std::vector<std::uint8_t>> handedover() = 0;

    // A programming error: restores the display, shows the message so that
    // it stays readable, and ends the program.
    [[noreturn]] virtual void fatal(const std::string& message) = 0;

protected:
    // Input sources tell which character the key they return was typed as.
    void setkeycodepoint(char32_t codepoint) { keycodepoint_ = codepoint; }
    // Input sources feed the mouse model through these.
    MouseState& mousemodel() { return mouse_; }
    // Absolute position of the device on the 640 x 200 grid. The motion
    // counts follow the device itself, so they go on counting while the
    // pointer is held at the edge of a range.
    void mousemoved(int x, int y);
    void mousebuttons(bool left, bool right) {
        mouse_.now.left = left;
        mouse_.now.right = right;
    }

private:
    ScreenBuffer screen_;
    int row_ = 1;
    int col_ = 1;
    bool cursorvisible_ = true;
    int cursorstart_ = 6;
    int cursorend_ = 7;
    std::uint8_t attr_ = 0x07;
    MouseState mouse_{};
    // Where the device itself was last reported, however the range holds the
    // pointer.
    int devicex_ = 0;
    int devicey_ = 0;
    char32_t keycodepoint_ = 0;
    bool unicodekeys_ = false;
};

// Takes characters that code page 437 lacks as key::Character for as long
// as it lives, then puts the console back as it was.
class UnicodeKeys {
public:
    explicit UnicodeKeys(Console& console) : console_(console), was_(console.unicodekeys()) {
        console_.unicodekeys(true);
    }
    ~UnicodeKeys() { console_.unicodekeys(was_); }
    UnicodeKeys(const UnicodeKeys&) = delete;
    UnicodeKeys& operator=(const UnicodeKeys&) = delete;

private:
    Console& console_;
    bool was_;
};

// Attribute byte of a colour pair (background's blink bit dropped).
constexpr std::uint8_t makeattr(int fg, int bg) {
    return static_cast<std::uint8_t>(((bg & 0x07) << 4) | (fg & 0x0F));
}

}  // namespace numerika
