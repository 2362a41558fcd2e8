// The colour pairs that mean the same on every screen, named by their role
// (foreground and background codes 0..15, as Console::color takes them).
// A colour that only one place uses stays written at that place.
#pragma once

#include "platform/Console.h"

namespace numerika {

struct ColourPair {
    int fg = 0, bg = 0;
};

// The screen file's picture behind the menus: green on blue.
inline constexpr ColourPair BackgroundColours{2, 1};
// Prompts, messages and forms written on the blue screen: white on blue.
inline constexpr ColourPair MessageColours{7, 1};
// Text on grey: menu lines, menu titles and footers, the record display's
// headings and questions: blue on grey.
inline constexpr ColourPair PanelColours{1, 7};
// The double frame of the main, maintenance and printout menus and of the
// picker: red on grey.
inline constexpr ColourPair MenuFrameColours{4, 7};
// The highlighted line of the main and printout menus and of the picker:
// light green on blue.
inline constexpr ColourPair HighlightColours{10, 1};
// The highlighted line of the search menus: light red on blue.
inline constexpr ColourPair SearchHighlightColours{12, 1};

// The five colour pairs of a window, in WindowSpec order.
struct WindowColours {
    ColourPair border, text, hilite, title, foot;
};
// The menus of the main and printout programs.
inline constexpr WindowColours MenuWindowColours{MenuFrameColours, PanelColours, HighlightColours, PanelColours,
                                                 PanelColours};

inline void setcolour(Console& console, ColourPair c) { console.color(c.fg, c.bg); }

}  // namespace numerika
