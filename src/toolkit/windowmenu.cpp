// The window menu: arrows that stop at the ends, Enter, Escape, hot keys,
// vertical mouse motion and the left button.
#include "toolkit/windowmenu.h"

#include "platform/Keys.h"
#include "toolkit/fatal.h"
#include "toolkit/keynow.h"
#include "toolkit/mouse.h"

namespace numerika {

namespace {

// Motion counts beyond this (either way) move the highlight one item; the
// console reports 18 per row of pointer movement.
constexpr int MotionThreshold = 17;

char capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void drawitem(Console& console, const WindowSpec& winspec, const std::vector<std::string>& lines, int item,
              bool highlighted) {
    if (highlighted)
        console.color(winspec.hilitefg, winspec.hilitebg);
    else
        console.color(winspec.textfg, winspec.textbg);
    console.printat(winspec.top + item, winspec.left + 2, lines[static_cast<std::size_t>(item - 1)]);
}

// What the mouse model holds apart from the readings already taken: when it
// changes across a keyboard poll, input arrived and the pass must not sleep.
struct MouseSnapshot {
    MouseReading now;
    int motionx, motiony;
    bool operator==(const MouseSnapshot& o) const {
        return now.left == o.now.left && now.right == o.now.right && now.x == o.now.x && now.y == o.now.y &&
               motionx == o.motionx && motiony == o.motiony;
    }
};
MouseSnapshot snapshot(const Console& console) {
    const MouseState& m = console.mousestate();
    return MouseSnapshot{m.now, m.motionx, m.motiony};
}

}  // namespace

std::string windowhotkeys(Console& console, const std::vector<std::string>& lines) {
    std::string hot;
    for (const std::string& line : lines) {
        const std::size_t start = line.find_first_not_of(' ');
        bool found = false;
        for (std::size_t i = (start == std::string::npos ? line.size() : start); i < line.size(); ++i) {
            const char c = capital(line[i]);
            if (hot.find(c) == std::string::npos) {
                hot.push_back(c);
                found = true;
                break;
            }
        }
        if (!found) toolkitfatal(console, "Error: Windows - No unique character");
    }
    return hot;
}

void windowmenu(Console& console, WindowSpec& winspec, const std::vector<std::string>& lines, int mouse) {
    const int n = static_cast<int>(lines.size());
    int highlighted = (winspec.choice > 0 && winspec.choice < n) ? winspec.choice : 1;
    const std::string hot = windowhotkeys(console, lines);
    drawitem(console, winspec, lines, highlighted, true);

    int accumulator = 0;
    // A button still held from the click that opened this menu is no choice:
    // the left button counts once it has been seen up.
    bool buttonarmed = true;
    if (mouse) {
        int left = 0, right = 0, x = 0, y = 0;
        MOUSENOW(console, left, right, x, y);
        buttonarmed = left == 0;
    }

    int choice = 0;
    while (choice == 0) {
        const int before = highlighted;
        if (mouse) {
            int horizontal = 0, vertical = 0;
            MOUSMICK(console, horizontal, vertical);
            accumulator += vertical;
            if (accumulator < -MotionThreshold) {
                accumulator = 0;
                if (highlighted > 1) --highlighted;
            } else if (accumulator > MotionThreshold) {
                accumulator = 0;
                if (highlighted < n) ++highlighted;
            }
        }

        const MouseSnapshot beforekey = snapshot(console);
        int k = KEYNOW(console);
        if (k >= 'a' && k <= 'z') k = capital(static_cast<char>(k));
        if (k == key::Up) {
            if (highlighted > 1) --highlighted;
        } else if (k == key::Down) {
            if (highlighted < n) ++highlighted;
        } else if (k == key::Enter) {
            choice = highlighted;
        } else if (k == key::Escape) {
            choice = -1;
        } else if (k > 0 && k < 256) {
            const std::size_t at = hot.find(static_cast<char>(k));
            if (at != std::string::npos) {
                choice = static_cast<int>(at) + 1;
                highlighted = choice;
            }
        }

        if (mouse) {
            int left = 0, right = 0, x = 0, y = 0;
            MOUSENOW(console, left, right, x, y);
            if (left == 0)
                buttonarmed = true;
            else if (buttonarmed)
                choice = highlighted;  // after the key: the button wins
        }

        if (highlighted != before) {
            drawitem(console, winspec, lines, before, false);
            drawitem(console, winspec, lines, highlighted, true);
        }
        if (choice == 0 && k == 0 && snapshot(console) == beforekey) console.waitinput();
    }
    winspec.choice = static_cast<std::int16_t>(choice);
}

}  // namespace numerika
