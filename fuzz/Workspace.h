// A sound workspace in the scratch directory for the targets that start a
// program: settings naming the scratch directory as program and data path,
// a 25-line screen file, empty data files. The programs read the settings
// and the screen file from the current directory, so the process moves
// into the scratch directory (once).
#pragma once

#include <unistd.h>

#include <string>

#include "FuzzFiles.h"

namespace numerika::fuzz {

inline void writetext(const std::string& name, const std::string& text) {
    writescratch(name, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The 25 lines of a plain background, 80 columns each, CR LF.
inline std::string plainscreen() {
    std::string screen;
    for (int r = 1; r <= 25; ++r)
        screen += std::string(80, static_cast<char>(r == 1 || r == 25 ? 205 : 176)) + "\r\n";
    return screen;
}

inline void enterworkspace() {
    static const bool entered = [] {
        require(::chdir(scratchdir().c_str()) == 0, "cannot enter the scratch directory");
        writetext("numerika.set", "A:\r\nB:\r\n" + scratchdir() + "\r\n" + scratchdir() + "\r\n");
        writetext("numerika.scr", plainscreen());
        writetext("numerika.dat", "");
        writetext("numcalls.dat", "");
        return true;
    }();
    (void)entered;
}

}  // namespace numerika::fuzz
