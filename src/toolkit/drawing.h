// Small drawing routines around windows: the stand-alone shadow, a filled
// rectangle, the double-line frame and a centred print.
#pragma once

#include <string>

#include "platform/Console.h"

namespace numerika {

// Reprints every cell of rows top+1..bottom+1 in columns right+1..right+2,
// then row bottom+1 from column left+2 to right, with its own character in
// colour 8 on 0 (the shadow of that rectangle). Cells off the screen are
// skipped.
void SHADOW(Console& console, int top, int left, int bottom, int right);
// Fills the rectangle (clipped to the screen) with blanks in fg on bg; that
// colour stays current and the cursor is left hidden.
void CLRWINDW(Console& console, int top, int left, int bottom, int right, int fg, int bg);
// A double-line frame on the rectangle's edge in the current colour; the
// inside is not touched.
void DRAWFRAME(Console& console, int top, int left, int bottom, int right);
// Prints text on row, centred on the 80 columns in the current colour: the
// start column is 40 - length / 2, a half going to the even number.
void CENTERTEXT(Console& console, int row, const std::string& text);

}  // namespace numerika
