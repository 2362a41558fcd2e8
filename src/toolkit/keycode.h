// KEYCODE: waits for one keystroke and returns its key code (character code,
// or 256 x scan code for an extended key). The wait sleeps; it never spins.
#pragma once

#include "platform/Console.h"

namespace numerika {

int KEYCODE(Console& console);

}  // namespace numerika
