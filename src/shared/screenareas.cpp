// Background drawing, the cleared screen areas and the display form of numbers.
#include "shared/screenareas.h"

#include "toolkit/colours.h"
#include "text/wrapline.h"

namespace numerika {

// Writes the screen parts that screens have in common, straight to the console and without any
// state of its own. Only drawbackground sets a colour, so callers of the clearing and message
// functions choose theirs beforehand.
void drawbackground(Console& console, const SharedBlock& block) {
    setcolour(console, BackgroundColours);
    for (int r = 1; r <= ScreenFileLines; ++r) console.printat(r, 1, block.ScreenLines[r - 1]);
}

void clearheader(Console& console) { console.printat(2, 2, std::string(76, ' ')); }

void clearbody(Console& console) {
    for (int r = 5; r <= 19; ++r) console.printat(r, 2, std::string(78, ' '));
}

void clearbottom(Console& console) {
    for (int r = 22; r <= 24; ++r) console.printat(r, 2, std::string(78, ' '));
}

int printwrapped(Console& console, int row, int col, const std::string& text, int lastrow) {
    // A text of up to 76 characters is written without looking at lastrow, which limits only the
    // wrapped case.
    if (text.size() <= static_cast<std::size_t>(MessageWidth)) {
        console.printat(row, col, text);
        return row + 1;
    }
    std::string line = text;
    std::string rest;
    // Each round prints one line and carries the remainder into the next. Whatever is left after
    // lastrow is dropped, and the row returned is then lastrow + 1.
    for (; row <= lastrow && !line.empty(); ++row) {
        WRAPLINE(line, rest, MessageWidth);
        const auto end = line.find_last_not_of(' ');
        console.printat(row, col, line.substr(0, end == std::string::npos ? 0 : end + 1));
        line = rest;
    }
    return row;
}

std::string displaynumber(long value) {
    // Built from the magnitude so that the most negative value is safe too.
    const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    return (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

}  // namespace numerika
