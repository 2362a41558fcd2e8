// The keyboard poll and the video query that all toolkit routines share.
#pragma once

#include "platform/Console.h"

namespace numerika {

// The key code of the next waiting keystroke (platform/Keys.h), removed from
// the keyboard buffer, or 0 at once when none is waiting.
int KEYNOW(Console& console);
// Current video mode, text columns and active display page.
void VIDMODE(Console& console, int& mode, int& columns, int& page);

}  // namespace numerika
