// MENUBAR: a horizontal bar of up to eight items with a help line under it,
// chosen by arrows, the capital letter of each name, Enter or a mouse click.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Console.h"

namespace numerika {

// One bar item: name 8 characters ("eXit    ": the capital is its hot key)
// and help 60 characters, both blank-padded. The constructor pads or cuts
// to those widths; MENUBAR does the same to fields changed afterwards.
struct BarMenuItem {
    static constexpr std::size_t NameWidth = 8;
    static constexpr std::size_t HelpWidth = 60;

    std::string name = std::string(NameWidth, ' ');
    std::string help = std::string(HelpWidth, ' ');

    BarMenuItem() = default;
    BarMenuItem(std::string_view name, std::string_view help);
};

// items[0] is item 1 (1 to 8 items). Draws the bar at (row, col), 9 cells an
// item, and the highlighted item's help at (row + 1, col); sets choice to the
// chosen item 1..n, or -1 for Escape or both mouse buttons. mouse is the
// presence flag. The bar stays on the screen and fg on bg stays current.
// Fatal errors: 0 or more than 8 items, a name without a capital letter, two
// names with the same first capital.
// extrakey, when not 0, is one more key that finishes the bar, with choice
// BarExtraKey: a screen's own key beside the items (the bar stays drawn).
inline constexpr int BarExtraKey = -2;
void MENUBAR(Console& console, int row, int col, const std::vector<BarMenuItem>& items, int& choice, int mouse,
             int fg, int bg, int hifg, int hibg, int extrakey = 0);

}  // namespace numerika
