// tmux driver for the end-to-end tests.
#include "TmuxSession.h"

#include "e2e/Processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace numerika::e2e {

namespace {

// Drives one private tmux server per session by running tmux client commands through the shell and
// reading what they print. The constructor starts the server with the program in its single pane,
// the destructor kills it, and the methods between them go through tmux(), which ends in run().
// Exit statuses and error messages of tmux are dropped, so a failed call shows only as empty text.
// Screen contents are taken anew at each call, and the wait methods poll them; cells() turns a
// coloured capture into glyphs with their attributes.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) throw std::runtime_error("cannot run " + command);
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) out.append(buffer.data(), n);
    pclose(p);
    return out;
}

// A newline ends a line and does not start another: "a\n" gives one line, "a\n\nb" three with the
// middle one empty, and an empty string none.
std::vector<std::string> splitlines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

// Applies one SGR parameter list ("1;33;44") to a cell's colours.
void applysgr(const std::string& params, TermCell& state) {
    std::vector<int> n;
    int value = 0;
    bool any = false;
    // The loop runs one step past the end so that the last number is stored as well. A missing
    // number counts as 0: "1;;44" gives 1, 0, 44, and an empty list gives a single 0, the reset.
    for (std::size_t i = 0; i <= params.size(); ++i) {
        if (i == params.size() || params[i] == ';') {
            n.push_back(any ? value : 0);
            value = 0;
            any = false;
        } else {
            value = value * 10 + (params[i] - '0');
            any = true;
        }
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
        const int p = n[i];
        if (p == 0) {
            // A reset clears bold and both colours at once; parameters after it in the same list
            // then apply to the cleared state.
            state = TermCell{};
        } else if (p == 1) {
            state.bold = true;
        } else if (p == 22) {
            state.bold = false;
        } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
            state.fg = p;
        } else if (p == 39) {
            // -1 stands for the terminal's default colour.
            state.fg = -1;
        } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) {
            state.bg = p;
        } else if (p == 49) {
            state.bg = -1;
        } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
            // 256-colour form of the 16 basic colours.
            const int c = n[i + 2];
            // Brings both notations to the same numbers, so tests need not care which one tmux
            // used: colour 3 becomes 33 as foreground, and colour 9 becomes 61, then 91 as
            // foreground or 101 as background. Colours from 16 up have no such number and are
            // recorded as -1.
            const int sgr = c < 8 ? c : c < 16 ? 60 + c - 8 : -1;
            if (p == 38) state.fg = sgr < 0 ? -1 : 30 + sgr;
            if (p == 48) state.bg = sgr < 0 ? -1 : 40 + sgr;
            // Skips the 5 and the colour index, which would otherwise be read as parameters of
            // their own.
            i += 2;
        }
    }
}

}  // namespace

bool TmuxSession::available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// Inside single quotes the shell treats nothing as special but the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string TmuxSession::quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TmuxSession::TmuxSession(const std::string& command, const std::string& directory, int cols, int rows,
                         const std::string& term) {
    static std::atomic<int> counter{0};
    server_ = "nk-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    // Options first, in the same client, so they hold before the program runs;
    // no status line, so the pane has all the rows.
    // In the sanitizer build a program whose terminal goes away ends
    // through its normal exit, where LeakSanitizer stops the process to
    // scan it; under a loaded machine that stop was seen to spin for good
    // (the process at 100 % of a core, the sanitizer's tracer attached and
    // waiting on it), which is the sanitizer's own wait, not the program's.
    // The programs' code is leak-checked on the scripted console by the
    // unit and screen tests, so here the check at exit is left out.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer =
        "ASAN_OPTIONS=" + quote(std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
                                "detect_leaks=0");
    const std::string shell = "TERM=" + term + " " + sanitizer + " exec /bin/sh -c " + quote(command);
    setenv(RunVariable, NUMERIKA_BUILD_DIR, 1);  // the server and all it starts inherit it
    tmux("set -g exit-empty off \\; set -g remain-on-exit on \\; set -g status off \\; set -g default-terminal " +
         quote(term) + " \\; new-session -d -s main -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
         " -c " + quote(directory) + " " + quote(shell));
    const std::string pid = query("#{pane_pid}");
    if (!pid.empty()) session_ = std::stoi(pid);
}

TmuxSession::~TmuxSession() {
    tmux("kill-server");
    if (session_ <= 0) return;
    // The pane's terminal is gone: a program of ours must end within a few
    // seconds; anything else left (a shell or a sleep that ignores the
    // hang-up) is simply ended.
    const auto ours = [&] {
        std::vector<ProcessInfo> found;
        for (const ProcessInfo& p : livingprocesses())
            if (p.session == session_ && p.executable.rfind(NUMERIKA_BUILD_DIR "/", 0) == 0) found.push_back(p);
        return found;
    };
    std::vector<ProcessInfo> left = ours();
    for (int i = 0; i < 150 && !left.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        left = ours();
    }
    for (const ProcessInfo& p : left)
        ADD_FAILURE() << p.executable << " (pid " << p.pid << ") still running 3 s after its terminal closed";
    for (int i = 0; i < 50; ++i) {
        bool any = false;
        for (const ProcessInfo& p : livingprocesses())
            if (p.session == session_) {
                ::kill(p.pid, SIGKILL);
                any = true;
            }
        if (!any) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    // -L selects this session's own server, and -f /dev/null keeps the user's tmux configuration
    // from changing the results.
    return run("tmux -L " + server_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

// tmux looks each argument up as a key name, so "Enter" presses that key; literal() types the same
// word as five letters.
void TmuxSession::keys(std::initializer_list<std::string> names) const {
    std::string args;
    for (const std::string& k : names) args += " " + quote(k);
    tmux("send-keys -t main" + args);
}

void TmuxSession::literal(const std::string& text) const { tmux("send-keys -t main -l " + quote(text)); }

std::vector<std::string> TmuxSession::lines() const { return splitlines(tmux("capture-pane -p -t main")); }

std::string TmuxSession::text() const { return tmux("capture-pane -p -t main"); }

// -e keeps the colour sequences and -N the trailing spaces, without which coloured blanks at the
// end of a row would be missing from cells().
std::string TmuxSession::colourtext() const { return tmux("capture-pane -p -e -N -t main"); }

std::vector<std::vector<TermCell>> TmuxSession::cells() const {
    std::vector<std::vector<TermCell>> out;
    TermCell state;  // capture-pane -e carries attributes from one line to the next
    for (const std::string& line : splitlines(colourtext())) {
        std::vector<TermCell> row;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                std::size_t j = i + 2;
                while (j < line.size() && (line[j] == ';' || (line[j] >= '0' && line[j] <= '9'))) ++j;
                // Only sequences ending in m change the attributes; others are passed over without
                // making a cell.
                if (j < line.size() && line[j] == 'm') applysgr(line.substr(i + 2, j - i - 2), state);
                // Steps over the final byte. If the line ends within a sequence, this goes past
                // its end and the loop stops.
                i = j + 1;
                continue;
            }
            // The lead byte tells how many bytes a UTF-8 character has: 0xE2 gives 3. Each
            // character makes one cell, so an index in the row equals the screen column only while
            // the characters before it are one column wide.
            std::size_t len = 1;
            const auto c = static_cast<unsigned char>(line[i]);
            if (c >= 0xF0) len = 4;
            else if (c >= 0xE0) len = 3;
            else if (c >= 0xC0) len = 2;
            TermCell cell = state;
            cell.glyph = line.substr(i, len);
            row.push_back(cell);
            i += len;
        }
        out.push_back(row);
    }
    return out;
}

bool TmuxSession::waitfor(const std::string& needle, int timeoutms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutms);
    do {
        // The capture breaks at each screen row, so text that wraps from one row to the next is
        // not found. The screen is read at least once, even with a timeout of 0.
        if (text().find(needle) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// Becomes true when the pane's own command ends. A command that goes on to sleep after the program
// keeps the pane alive, so there the printed status has to be awaited instead.
bool TmuxSession::waitforexit(int timeoutms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutms);
    do {
        if (query("#{pane_dead}") == "1") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::string TmuxSession::query(const std::string& format) const {
    // The line end tmux prints is removed so that callers can compare the value directly, as with
    // "1" above.
    std::string s = tmux("display -p -t main " + quote(format));
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

void TmuxSession::resize(int cols, int rows) const {
    tmux("resize-window -t main -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

}  // namespace numerika::e2e
