// A console for tests: keys and mouse events come from a script, the clock
// is virtual (pauses and tones cost no real time), and the screen can be read
// as text rows and attributes at checkpoints. When the program waits for
// input and the script is used up, ScriptExhausted is thrown with the screen
// in its message, so a test fails instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/Console.h"

namespace numerika {

// Thrown by the scripted console only; program code never catches these.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct FatalExit : std::runtime_error {
    using std::runtime_error::runtime_error;  // what() is the fatal message
};
struct ProgramSwitch {
    std::string program;
    std::vector<std::uint8_t> block;
};

class ScriptedConsole : public Console {
public:
    struct Key {
        int code;
        char32_t codepoint = 0;  // the character it was typed as, when typed as text
    };
    // Pointer at a text cell with the buttons as given.
    struct Mouse {
        int row;
        int col;
        bool left = false;
        bool right = false;
    };
    // Raw vertical/horizontal motion counts, as a driver would report them.
    struct Motion {
        int dx;
        int dy;
    };
    // Runs when the program next asks for input at this point of the script.
    struct Check {
        std::function<void(ScriptedConsole&)> run;
    };
    using Event = std::variant<Key, Mouse, Motion, Check>;

    struct Tone {
        int hz;
        int ticks;
    };

    explicit ScriptedConsole(bool mousepresent = false);

    // ---- script ------------------------------------------------------------
    ScriptedConsole& keys(std::initializer_list<int> codes);
    ScriptedConsole& type(std::string_view text);  // each byte as a key
    // Each character of UTF-8 text as a terminal delivers it: its code page
    // 437 code, or key::Character when the code page lacks it (taken only
    // while the console takes such characters, else refused with a beep).
    ScriptedConsole& typeutf8(std::string_view text);
    ScriptedConsole& key(int code) { return keys({code}); }
    ScriptedConsole& mouse(int row, int col, bool left = false, bool right = false);
    ScriptedConsole& motion(int dx, int dy);
    ScriptedConsole& check(std::function<void(ScriptedConsole&)> run);
    bool scriptdone() const { return script_.empty(); }

    // ---- inspection --------------------------------------------------------
    // Row text as code page 437 bytes, trailing blanks removed.
    std::string row(int r) const;
    std::string rowraw(int r) const { return screen().text(r); }
    // Text of cols c1..c2 of row r, exactly.
    std::string text(int r, int c1, int c2) const;
    std::uint8_t attrat(int r, int c) const { return cell(r, c).attr; }
    std::string dump() const;  // whole screen, text then attributes
    const std::vector<Tone>& tones() const { return tones_; }
    const std::vector<double>& pauses() const { return pauses_; }

    // ---- virtual clock and other settings ------------------------------------
    void setclock(const ClockReading& c) { clock_ = c; }
    void setarraymemory(std::size_t bytes) { memory_ = bytes; }
    void sethandedover(std::optional<std::vector<std::uint8_t>> block) { handed_ = std::move(block); }
    int refreshes() const { return refreshes_; }
    // The screen's rows (trailing blanks removed, joined by '\n') at each
    // refresh(): what a display would have shown of work between two waits.
    const std::vector<std::string>& frames() const { return frames_; }

    // ---- Console -----------------------------------------------------------
    int keynow() override;
    void waitinput() override;
    void tone(int hz, int ticks) override;
    ClockReading clock() override { return clock_; }
    void pause(int seconds) override;
    void delay(double seconds) override;
    std::size_t arraymemory() override { return memory_; }
    void refresh() override;
    // The sink is pushed once; a scripted key or mouse event next counts as
    // input; otherwise (nothing next, or a check) the virtual clock runs the
    // whole time.
    OutputWait waitoutput(OutputSink& sink, int ms) override;
    [[noreturn]] void startprogram(const std::string& program,
                                   std::span<const std::uint8_t> block) override;
    std::optional<std::vector<std::uint8_t>> handedover() override { return handed_; }
    [[noreturn]] void fatal(const std::string& message) override;

private:
    void advance(double seconds);
    bool keywaiting();  // runs checks at the front; true when a key is next

    std::deque<Event> script_;
    std::vector<Tone> tones_;
    std::vector<double> pauses_;
    ClockReading clock_{2026, 12, 22, 10, 0, 0, 36000.0};
    std::size_t memory_ = 600000;
    std::optional<std::vector<std::uint8_t>> handed_;
    long emptypolls_ = 0;
    int refreshes_ = 0;
    std::vector<std::string> frames_;
};

}  // namespace numerika
