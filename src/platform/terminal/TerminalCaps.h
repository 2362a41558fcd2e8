// What the terminal in use can do, read once from terminfo and TERM: colour
// count, mouse reporting, cursor shapes, the alternate screen and the key
// sequences the decoder should learn.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace numerika {

struct TerminalCaps {
    bool sixteencolours = false;  // bright foregrounds as 90..97, else bold
    bool mouse = false;           // xterm mouse reports can be asked for
    bool cursorshapes = false;    // DECSCUSR is understood
    std::string enteralt;         // to the alternate screen ("" if none)
    std::string leavealt;         // back to the normal screen, or a clear
    std::vector<std::pair<std::string, int>> keys;  // terminfo sequence -> key code

    // Reads terminfo for $TERM through the terminal on fd; a terminal that
    // terminfo does not know gets xterm-compatible defaults.
    static TerminalCaps query(int fd);
};

}  // namespace numerika
