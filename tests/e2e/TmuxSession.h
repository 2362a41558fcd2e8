// Drives a program in a real terminal for end-to-end tests: a detached tmux
// session on a server of its own, at a given size and directory, with keys
// sent by name, the screen captured as text or as cells with colours, and
// waits with a time-out. The pane stays after the program ends, so its exit
// status and the restored terminal can be read.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace numerika::e2e {

// One captured cell: its text (UTF-8) and colours as SGR numbers: fg 30..37
// or 90..97, bg 40..47 or 100..107, -1 for the terminal's default.
struct TermCell {
    std::string glyph = " ";
    int fg = -1;
    int bg = -1;
    bool bold = false;
};

class TmuxSession {
public:
    static bool available();  // tmux can be run

    // Runs command with /bin/sh -c in directory, TERM set to term.
    explicit TmuxSession(const std::string& command, const std::string& directory = ".", int cols = 80,
                         int rows = 25, const std::string& term = "tmux-256color");
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;
    // Kills the session's server, then ends every process still in the
    // pane's session: a test fails when one of the built programs outlives
    // its terminal by more than a few seconds.
    ~TmuxSession();

    // Keys by tmux name ("Left", "C-Left", "F1", "Escape", "BSpace", "q").
    void keys(std::initializer_list<std::string> names) const;
    // Text sent as typed, byte for byte (UTF-8 or raw escape sequences).
    void literal(const std::string& text) const;

    std::vector<std::string> lines() const;  // the pane's rows as text
    std::string text() const;                // rows joined by '\n'
    std::string colourtext() const;          // capture-pane -e: with SGR sequences
    std::vector<std::vector<TermCell>> cells() const;  // colourtext() parsed

    // Polls until the text is on the screen; false after the time-out.
    bool waitfor(const std::string& needle, int timeoutms = 5000) const;
    bool waitforexit(int timeoutms = 5000) const;
    // A tmux format for the pane ("#{pane_dead_status}", "#{alternate_on}").
    std::string query(const std::string& format) const;
    void resize(int cols, int rows) const;
    // Any tmux command on this session's server; its standard output.
    std::string tmux(const std::string& arguments) const;

    static std::string quote(const std::string& s);  // for /bin/sh

    // Every process the tests start carries this variable (its value: the
    // build directory), so that what outlives them can be found.
    static constexpr const char* RunVariable = "NUMERIKA_E2E_RUN";

private:
    std::string server_;
    int session_ = -1;  // the pane's process, leader of the pane's session
};

}  // namespace numerika::e2e
