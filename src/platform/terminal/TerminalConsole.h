// The console on a real terminal: the cell memory drawn through ANSI/xterm
// sequences (terminfo says what the terminal can do), keys and xterm mouse
// reports decoded from raw input, waits that sleep in poll(), and every
// terminal change undone on each way out (end, fatal, signals, crashes).
// Construct one in main(); it owns the terminal until it is destroyed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/Handover.h"
#include "platform/KeyDecoder.h"
#include "platform/terminal/AnsiRenderer.h"
#include "platform/terminal/SignalRelay.h"
#include "platform/terminal/TerminalCaps.h"
#include "platform/terminal/TtyMode.h"

namespace numerika {

class TerminalConsole : public Console {
public:
    // Input from fd 0, output to fd 1, which must be a terminal. A program
    // started by startprogram() picks up the hand-over here.
    TerminalConsole();
    ~TerminalConsole() override;

    int keynow() override;
    void waitinput() override;
    void tone(int hz, int ticks) override;
    ClockReading clock() override;
    void pause(int seconds) override;
    void delay(double seconds) override;
    std::size_t arraymemory() override;
    void refresh() override { render(true); }
    void refreshifdue() override;
    OutputWait waitoutput(OutputSink& sink, int ms) override;
    [[noreturn]] void startprogram(const std::string& program, std::span<const std::uint8_t> block) override;
    std::optional<std::vector<std::uint8_t>> handedover() override { return handedblock_; }
    [[noreturn]] void fatal(const std::string& message) override;

    // Bytes written to the terminal so far (for measurements).
    std::uint64_t byteswritten() const { return written_; }

private:
    // What the console itself hands over beside the screen: the terminal
    // modes to restore at the very end, and the terminal's state then.
    struct DisplayState {
        termios original{};
        bool alternate = false;
        int rows = 0, cols = 0;
    };
    static std::vector<std::uint8_t> encode(const DisplayState& d);
    static std::optional<DisplayState> decode(const std::vector<std::uint8_t>& bytes);

    void render(bool withpointer);
    void checksize();
    void shownotice();
    // One poll on the input and the signal pipe (and, when outputfd is not
    // -1, on that descriptor for room to write); handles what came.
    void pollonce(int timeoutms, int outputfd = -1);
    void readinput();
    // Acts on the signals the relay reported.
    void signals();
    int nextevent();
    void restore();
    [[noreturn]] void endofinput();
    void send(const std::string& bytes);
    std::string modesequence() const;
    std::string leavesequence() const;
    // Console requests typed as control keys.
    void control(InputEvent::Kind kind);
    void repaint();
    // Ctrl+Z: the terminal as it was found, the process stopped; on SIGCONT
    // the program's modes and picture come back.
    void suspend();
    void resume();

    static constexpr int In = 0;
    static constexpr int Out = 1;

    std::optional<Handover> handover_;  // parsed first: it says what state the terminal is in
    std::optional<DisplayState> handedstate_;
    std::optional<std::vector<std::uint8_t>> handedblock_;
    TerminalCaps caps_;
    TtyMode tty_;
    SignalRelay relay_;
    KeyDecoder decoder_;
    AnsiRenderer renderer_;
    bool alternate_ = false;  // this console switched to the alternate screen
    bool restored_ = false;
    bool terminalgone_ = false;  // its input ended: restore without waiting on it
    bool toosmall_ = false;
    int rows_ = ScreenRows, cols_ = ScreenCols;
    std::int64_t lastrender_ = 0;
    std::int64_t lastinput_ = 0;  // when a wait for input or a pause last ended
    std::int64_t lastbell_ = -1000;
    std::uint64_t written_ = 0;
    std::string out_;
};

}  // namespace numerika
