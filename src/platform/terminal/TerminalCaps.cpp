// Terminfo look-ups through ncursesw's terminfo layer. The terminal entry is
// loaded, copied into TerminalCaps and freed again, so no curses state
// outlives the query.
#include "platform/terminal/TerminalCaps.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <string_view>

#include "platform/KeyDecoder.h"

namespace numerika {

namespace {

// tigetstr answers nullptr for an absent capability and (char*)-1 for a name
// that is not a string capability.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

bool xtermlike(std::string_view term) {
    for (std::string_view family : {"xterm", "tmux", "screen", "rxvt", "alacritty", "kitty", "foot", "wezterm",
                                    "vte", "gnome", "konsole", "st-", "contour", "ghostty"})
        if (term.substr(0, family.size()) == family) return true;
    return false;
}

}  // namespace

TerminalCaps TerminalCaps::query(int fd) {
    TerminalCaps caps;
    const char* termenv = std::getenv("TERM");
    const std::string_view term = termenv != nullptr ? termenv : "";
    const char* colorterm = std::getenv("COLORTERM");
    int error = 0;
    if (!term.empty() && setupterm(nullptr, fd, &error) == OK) {
        caps.sixteencolours = tigetnum("colors") >= 16;
        caps.mouse = !capability("kmous").empty();
        caps.cursorshapes = !capability("Ss").empty();
        caps.enteralt = capability("smcup");
        caps.leavealt = capability("rmcup");
        for (std::string_view name : KeyDecoder::capabilities()) {
            const std::string seq = capability(std::string(name).c_str());
            if (!seq.empty()) caps.keys.emplace_back(seq, KeyDecoder::keyforcapability(name));
        }
        del_curterm(cur_term);
    } else {
        caps.enteralt = "\x1b[?1049h";
        caps.leavealt = "\x1b[?1049l";
    }
    if (xtermlike(term)) {
        caps.mouse = true;
        caps.cursorshapes = true;
    }
    if (colorterm != nullptr && *colorterm != '\0') caps.sixteencolours = true;
    // Without an alternate screen the picture is wiped when the program ends.
    if (caps.enteralt.empty()) caps.leavealt = "\x1b[0m\x1b[H\x1b[2J";
    return caps;
}

}  // namespace numerika
