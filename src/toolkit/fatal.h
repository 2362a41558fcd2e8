// The one way a toolkit routine ends the program on a programming error in
// its caller (bad item arrays, a window off the screen, clashing hot keys).
#pragma once

#include <string>

#include "platform/Console.h"

namespace numerika {

// Shows the message (it starts "Error: ") and ends the program through the
// console, which restores the terminal and keeps the message readable.
[[noreturn]] void toolkitfatal(Console& console, const std::string& message);

}  // namespace numerika
