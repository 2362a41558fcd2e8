// The pick-list menu that WINDOWS runs in mode 2, in a window already drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/Console.h"
#include "toolkit/window.h"

namespace numerika {

// The hot-key string: character i is the hot key of item i + 1, the first
// character of the item (in capitals, leading blanks dropped) that no earlier
// item has taken. Fatal when an item has none left.
std::string windowhotkeys(Console& console, const std::vector<std::string>& lines);

// Runs the menu over the drawn lines (all of one length, lines[0] item 1).
// winspec.choice on entry picks the first highlighted item; on return it holds
// the chosen item 1..n or -1 for Escape.
void windowmenu(Console& console, WindowSpec& winspec, const std::vector<std::string>& lines, int mouse);

}  // namespace numerika
