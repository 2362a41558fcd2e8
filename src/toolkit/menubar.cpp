// MENUBAR: the bar of items with its help line, keyboard and mouse choice.
#include "toolkit/menubar.h"

#include <deque>

#include "platform/Keys.h"
#include "toolkit/fatal.h"
#include "toolkit/halfeven.h"
#include "toolkit/keynow.h"
#include "toolkit/mouse.h"

namespace numerika {

namespace {

// The bound also keeps the bar to 72 cells at most, 8 items of 9 cells each.
constexpr int MaxItems = 8;
constexpr int ItemCells = 9;  // 8-character name and one blank

// Cuts or pads text to exactly width characters, so whatever is printed covers the whole cell
// range of the text before it.
std::string fixed(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// One reading of the mouse: buttons as -1 (down) or 0 (up), position on the 640 x 200 grid.
struct Pointer {
    int left = 0, right = 0, x = 0, y = 0;
    bool operator==(const Pointer&) const = default;
};

Pointer readpointer(Console& console) {
    Pointer p;
    MOUSENOW(console, p.left, p.right, p.x, p.y);
    return p;
}

// Everything in the mouse model that a keyboard poll may have changed.
struct ModelSnapshot {
    bool left, right;
    int x, y, motionx, motiony;
    bool operator==(const ModelSnapshot&) const = default;
};
// Taken before and after a keyboard poll. Equal snapshots mean the poll brought no mouse change,
// so the loop may sleep; a difference means the mouse must be read again first.
ModelSnapshot snapshot(const Console& console) {
    const MouseState& m = console.mousestate();
    return ModelSnapshot{m.now.left, m.now.right, m.now.x, m.now.y, m.motionx, m.motiony};
}

// highlighted is 1-based and must lie in 1..items.size(), since it indexes the help text. Leaves
// fg on bg current.
void drawbar(Console& console, int row, int col, const std::vector<BarMenuItem>& items, int highlighted,
             bool helpshown, int fg, int bg, int hifg, int hibg) {
    console.showcursor(false);
    console.locate(row, col);
    // Each item is its 9 cells, name and blank, in one colour.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int>(i) + 1 == highlighted)
            console.color(hifg, hibg);
        else
            console.color(fg, bg);
        console.print(fixed(items[i].name, BarMenuItem::NameWidth) + " ");
    }
    console.color(fg, bg);
    if (helpshown) console.printat(row + 1, col, std::string(BarMenuItem::HelpWidth, ' '));
    console.printat(row + 1, col,
                    fixed(items[static_cast<std::size_t>(highlighted - 1)].help, BarMenuItem::HelpWidth));
}

}  // namespace

BarMenuItem::BarMenuItem(std::string_view n, std::string_view h)
    : name(fixed(n, NameWidth)), help(fixed(h, HelpWidth)) {}

// Checks the items, then loops redraw, mouse, keyboard until choice is no longer 0. The mouse is
// looked at before the keyboard in each pass, so a click wins over a waiting key.
void MENUBAR(Console& console, int row, int col, const std::vector<BarMenuItem>& items, int& choice, int mouse,
             int fg, int bg, int hifg, int hibg, BarOwnKey* own) {
    // toolkitfatal does not return, so from here on n is 1..8 and item 1 exists.
    if (items.empty() || items.size() > MaxItems)
        toolkitfatal(console, "Error: Barmenu - text array improperly dimensioned");
    const int n = static_cast<int>(items.size());

    // Keys typed while a held button is awaited; the menu takes them first.
    std::deque<int> typedahead;
    if (mouse) {
        MOUSERNG(console, 8 * col - 8, 8 * row - 8, 8 * col + 72 * n, 8 * row + 8);
        // A button still held from an earlier click must be released first.
        for (;;) {
            const Pointer p = readpointer(console);
            // Only the left button is awaited, as it alone can choose an item.
            if (p.left == 0) break;
            const ModelSnapshot before = snapshot(console);
            if (const int k = KEYNOW(console); k != 0)
                typedahead.push_back(k);
            else if (snapshot(console) == before)
                console.waitinput();
        }
    }

    // hot[i] is the letter of item i + 1, so a position found in it converts directly to a choice.
    std::string hot;
    for (const BarMenuItem& item : items) {
        // Cut again because the field may have been changed since construction; a capital beyond
        // the eighth character does not count.
        const std::string name = fixed(item.name, BarMenuItem::NameWidth);
        const std::size_t at = name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        if (at == std::string::npos) toolkitfatal(console, "Error: menubar - no Capital character");
        if (hot.find(name[at]) != std::string::npos)
            toolkitfatal(console, std::string("\nError: Menubar - non-unique choice character: ") + name[at]);
        hot.push_back(name[at]);
    }

    choice = 0;
    int highlighted = own && own->highlighted >= 1 && own->highlighted <= n ? own->highlighted : 1;
    // 0 matches no item, which forces the first draw and marks that no help line is there to blank
    // yet.
    int drawn = 0;
    while (choice == 0) {
        if (highlighted != drawn) {
            drawbar(console, row, col, items, highlighted, drawn != 0, fg, bg, hifg, hibg);
            drawn = highlighted;
        }

        if (mouse) {
            MOUSSHOW(console);
            const Pointer p = readpointer(console);
            // Rounds to the nearest cell: x = 12 is 1.5 cells, goes to the even 2 and gives column
            // 3.
            const long prow = halfeven(p.y, 8) + 1;
            const long pcol = halfeven(p.x, 8) + 1;
            if (prow == row && p.left && !p.right) {
                // Without this test a click just left of the bar would choose item 1, because
                // division truncates toward zero: (-3) / 9 + 1 is 1.
                if (pcol >= col) {
                    // The blank after a name belongs to its item: with col 1, column 9 gives 8 / 9
                    // + 1 = 1 and column 10 gives 2.
                    const long k = (pcol - col) / ItemCells + 1;
                    if (k <= n) {
                        highlighted = static_cast<int>(k);
                        choice = highlighted;
                        // Leaves without another redraw, so the bar on the screen keeps the
                        // earlier highlight.
                        break;
                    }
                }
            } else if (p.left && p.right) {
                choice = -1;
                break;
            }
        }

        const ModelSnapshot before = snapshot(console);
        int k = 0;
        if (!typedahead.empty()) {
            k = typedahead.front();
            typedahead.pop_front();
        } else {
            k = KEYNOW(console);
        }
        if (k == 0) {
            if (snapshot(console) == before) console.waitinput();
            continue;
        }
        // Tested first and before case folding, so this key takes precedence over the arrows and
        // hot letters and must match exactly.
        if (own && own->key != 0 && k == own->key) {
            choice = BarExtraKey;
        } else if (k == key::Left) {
            highlighted = highlighted == 1 ? n : highlighted - 1;
        } else if (k == key::Right || k == key::Space) {
            highlighted = highlighted == n ? 1 : highlighted + 1;
        } else if (k == key::Home) {
            highlighted = 1;
        } else if (k == key::End) {
            // Extended keys are multiples of 256; keeping them out stops the cast to char below
            // from turning one into a false letter.
            highlighted = n;
        } else if (k < 256) {
            if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';
            if (k == key::Escape) {
                choice = -1;
            } else if (k == key::Enter) {
                choice = highlighted;
            } else if (const std::size_t at = hot.find(static_cast<char>(k)); at != std::string::npos) {
                // A hot letter chooses at once, without moving the highlight.
                choice = static_cast<int>(at) + 1;
            }
        }
    }

    if (own) own->highlighted = choice == BarExtraKey ? highlighted : 1;
    if (mouse) MOUSEHID(console);
    console.color(fg, bg);
}

}  // namespace numerika
