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
// own, when given, is a screen's own key beside the items: it finishes the
// bar with choice BarExtraKey (the bar stays drawn). Its highlighted item is
// lit when the bar starts; MENUBAR leaves there the item to light when the
// bar is run again after the screen's own window: the one lit when the key
// finished it, else 1.
inline constexpr int BarExtraKey = -2;
struct BarOwnKey {
    int key = 0;
    int highlighted = 1;
};
void MENUBAR(Console& console, int row, int col, const std::vector<BarMenuItem>& items, int& choice, int mouse,
             int fg, int bg, int hifg, int hibg, BarOwnKey* own = nullptr);

}  // namespace numerika
