// The parts of the console that are the same on every display: the print
// path, the typed-line input and the mouse driver model.
#include "platform/Console.h"

#include <algorithm>

namespace numerika {

void Console::locate(int row, int col) {
    row_ = std::clamp(row, 1, ScreenRows);
    col_ = std::clamp(col, 1, ScreenCols);
}

void Console::cursorshape(int startline, int endline) {
    cursorstart_ = std::clamp(startline, 0, 7);
    cursorend_ = std::clamp(endline, 0, 7);
}

void Console::color(int fg, int bg) { attr_ = makeattr(fg, bg); }

void Console::print(std::string_view text) {
    for (char c : text) {
        screen_.set(row_, col_, Cell{static_cast<std::uint8_t>(c), attr_});
        if (col_ < ScreenCols) {
            ++col_;
        } else if (row_ < ScreenRows) {
            col_ = 1;
            ++row_;
        }
        // At row 25, column 80 the cursor stays: no scroll.
    }
    refreshifdue();
}

int Console::waitkey() {
    for (;;) {
        if (int k = keynow(); k != 0) return k;
        waitinput();
    }
}

std::string Console::inputline(const CharFilter& filter) {
    std::optional<UnicodeKeys> unicode;
    if (filter) unicode.emplace(*this);
    std::string line;
    const int startcol = col_;
    const bool wasvisible = cursorvisible_;
    cursorvisible_ = true;
    for (;;) {
        const int k = waitkey();
        if (k == key::Enter) {
            cursorvisible_ = wasvisible;
            return line;
        }
        if (k == key::Backspace) {
            if (!line.empty()) {
                line.pop_back();
                locate(row_, startcol + static_cast<int>(line.size()));
                print(" ");
                locate(row_, startcol + static_cast<int>(line.size()));
            }
        } else if (k == key::Escape) {
            locate(row_, startcol);
            print(std::string(line.size(), ' '));
            locate(row_, startcol);
            line.clear();
        } else if ((k >= 32 && k <= 255) || (filter && k == key::Character)) {
            std::string typed(1, static_cast<char>(k));
            if (filter) {
                auto converted = filter(k, keycodepoint());
                if (!converted) {
                    tone(999, 1);
                    continue;
                }
                typed = std::move(*converted);
            }
            // The last cell the typed text takes must not pass column 79.
            if (startcol + static_cast<int>(line.size() + typed.size()) > ScreenCols) {
                tone(999, 1);
            } else {
                line += typed;
                print(typed);
            }
        }
        // Extended keys and other control codes are ignored.
    }
}

bool Console::mousereset() {
    if (!mouse_.present) return false;
    const bool present = mouse_.present;
    const MouseReading here = mouse_.now;
    mouse_ = MouseState{};
    mouse_.present = present;
    mouse_.now = here;
    return true;
}

MouseReading Console::mousenow() { return mouse_.now; }

void Console::mouserange(int xmin, int ymin, int xmax, int ymax) {
    mouse_.xmin = std::min(xmin, xmax);
    mouse_.xmax = std::max(xmin, xmax);
    mouse_.ymin = std::min(ymin, ymax);
    mouse_.ymax = std::max(ymin, ymax);
    mouse_.now.x = std::clamp(mouse_.now.x, mouse_.xmin, mouse_.xmax);
    mouse_.now.y = std::clamp(mouse_.now.y, mouse_.ymin, mouse_.ymax);
}

void Console::mousemasks(std::uint16_t screenmask, std::uint16_t cursormask) {
    mouse_.screenmask = screenmask;
    mouse_.cursormask = cursormask;
}

std::pair<int, int> Console::mousemotion() {
    const std::pair<int, int> counts{mouse_.motionx, mouse_.motiony};
    mouse_.motionx = 0;
    mouse_.motiony = 0;
    return counts;
}

void Console::mousemoved(int x, int y) {
    // Motion counts come from the device's own movement, 9 mickeys per
    // column and 18 per row (a move of one text row is just above the window
    // menu's threshold of 17 and moves its highlight by exactly one item).
    // They are not taken from the pointer, which a range may hold still.
    mouse_.motionx += (x - devicex_) * 9 / 8;
    mouse_.motiony += (y - devicey_) * 18 / 8;
    devicex_ = x;
    devicey_ = y;
    mouse_.now.x = std::clamp(x, mouse_.xmin, mouse_.xmax);
    mouse_.now.y = std::clamp(y, mouse_.ymin, mouse_.ymax);
}

}  // namespace numerika
