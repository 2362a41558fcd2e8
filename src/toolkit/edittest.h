// EDITTEST: the paragraph editor. Edits a text word-wrapped inside a
// rectangle until Escape and hands it back as one line of words.
#pragma once

#include <string>

#include "platform/Console.h"

namespace numerika {

// The text area is rows top+1..bottom-1 and columns left+2..right-2 of the
// rectangle (its frame is the caller's). Prints in the colour current on
// entry. On return text is the paragraph's words joined by single blanks,
// and the cursor is back where it was on entry, hidden.
void EDITTEST(Console& console, std::string& text, int top, int left, int bottom, int right);

}  // namespace numerika
