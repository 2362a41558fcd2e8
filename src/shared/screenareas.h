// The screen operations every screen of the main and printout programs
// shares: the background from the block's ScreenLines, the three areas that
// screens clear, and the display form of a number in running text.
#pragma once

#include <string>

#include "shared/SharedBlock.h"
#include "platform/Console.h"

namespace numerika {

// ScreenLines 1..25 at rows 1..25, column 1, in BackgroundColours, which
// stay set. The others write in the current colour.
void drawbackground(Console& console, const SharedBlock& block);
// 76 blanks at row 2 from column 2.
void clearheader(Console& console);
// 78 blanks at each of rows 5..19 from column 2.
void clearbody(Console& console);
// 78 blanks at each of rows 22..24 from column 2.
void clearbottom(Console& console);

// Width of a message line on rows 22..24, from column 3.
inline constexpr int MessageWidth = 76;
// Writes a message from (row, col), broken at blanks into lines of at most
// MessageWidth characters on the rows below, never past lastrow (a text
// that fits in one line is written as it is). Returns the row after it.
int printwrapped(Console& console, int row, int col, const std::string& text, int lastrow = 24);

// A number as it stands in running text: a blank (a minus sign when
// negative), its decimal digits and one trailing blank (90 -> " 90 ").
std::string displaynumber(long value);

}  // namespace numerika
