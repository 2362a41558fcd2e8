// WINDOWS: a bordered, shadowed box of text lines with optional title and
// footer, shown (mode 0), shown until a key (mode 1) or run as a pick-list
// menu (mode 2). The screen under it is saved first for the caller's SCRREST.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Console.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/keynow.h"
#include "toolkit/savedblock.h"

namespace numerika {

// One window: fifteen 16-bit signed integers in this order (30 bytes, the
// layout the shared block carries). A caller keeps one per window and sets
// the first fourteen once; choice carries the last result into the next use.
struct WindowSpec {
    std::int16_t mode = 0;  // 0 show, 1 wait for a key, 2 menu; others as 0
    std::int16_t edge = 0;  // 0 blanks, 1 single line, 2 double line
    std::int16_t top = 0;   // row of the top border
    std::int16_t left = 0;  // column of the left border
    std::int16_t borderfg = 0;
    std::int16_t borderbg = 0;
    std::int16_t textfg = 0;
    std::int16_t textbg = 0;
    std::int16_t hilitefg = 0;  // highlighted menu line (mode 2)
    std::int16_t hilitebg = 0;
    std::int16_t titlefg = 0;
    std::int16_t titlebg = 0;
    std::int16_t footfg = 0;
    std::int16_t footbg = 0;
    // Mode 2 on entry: the item to highlight first. On return: 0 after mode
    // 0, the key code after mode 1 (as a 16-bit value: codes above 32767
    // come back negative), the menu result 1..n or -1 after mode 2.
    std::int16_t choice = 0;
};
static_assert(sizeof(WindowSpec) == 30 && std::is_trivially_copyable_v<WindowSpec>);

// Sets the ten colour fields of the window.
void setwindowcolours(WindowSpec& winspec, const WindowColours& colours);

// lines[0] is line 1 of the window. Every line is extended with blanks (or
// cut) to the longest length; the caller's vector is changed. buffer receives
// the SavedBlock of the window and its shadow. mouse is the presence flag
// (nonzero: a mouse driver is there). The cursor is put back where it was,
// hidden. Fatal errors: an empty vector, a window that with its shadow does
// not fit on the screen, an undefined edge, clashing menu hot keys.
void WINDOWS(Console& console, WindowSpec& winspec, std::vector<std::string>& lines, const std::string& title,
             const std::string& footer, int mouse, std::string& buffer);

}  // namespace numerika
