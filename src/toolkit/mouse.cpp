// The mouse driver calls, dispatched onto the console's mouse model.
#include "toolkit/mouse.h"

#include "toolkit/keynow.h"

namespace numerika {

namespace {
constexpr int ButtonCount = 2;
}

// The arguments act as registers, read and overwritten in place, so a caller must load them afresh
// for each call. Reset is handled before the presence test because it is the one function that
// must answer without a mouse, with ax 0.
void MOUSE(Console& console, int& ax, int& bx, int& cx, int& dx) {
    const bool present = console.mousestate().present;
    if (ax == 0) {
        // The reset is attempted only when a mouse is present, and one that fails reports the same
        // zeros as no mouse.
        const bool reset = present && console.mousereset();
        ax = reset ? -1 : 0;
        bx = reset ? ButtonCount : 0;
        return;
    }
    if (!present) return;
    const MouseState& state = console.mousestate();
    switch (ax) {
        case 1:
            console.mouseshow();
            break;
        case 2:
            console.mousehide();
            break;
        case 3: {
            const MouseReading now = console.mousenow();
            // Packs the buttons into bits: left alone gives 1, right alone 2, both 3. MOUSENOW
            // unpacks them.
            bx = (now.left ? 1 : 0) | (now.right ? 2 : 0);
            cx = now.x;
            dx = now.y;
            break;
        }
        case 7:
            // mouserange sets both axes at once, so the current vertical limits are passed back to
            // leave them unchanged; function 8 does the same for the horizontal ones.
            console.mouserange(cx, state.ymin, dx, state.ymax);
            break;
        case 8:
            console.mouserange(state.xmin, cx, state.xmax, dx);
            break;
        case 10:
            // bx 0 selects the software text pointer, the only kind there is.
            console.mousemasks(static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(dx));
            break;
        case 11: {
            const auto [horizontal, vertical] = console.mousemotion();
            cx = horizontal;
            dx = vertical;
            break;
        }
        default:
            break;  // functions the programs do not use
    }
}

// This performs a real driver reset, not just a query. present ends as -1 when the reset succeeds
// and 0 when it fails.
void MOUSINST(Console& console, int& present) {
    present = 0;
    if (!console.mousestate().present) return;  // no driver: nothing is called
    int ax = 0, bx = 0, cx = 0, dx = 0;
    MOUSE(console, ax, bx, cx, dx);
    present = ax;
}

void MOUSSHOW(Console& console) {
    int ax = 1, bx = 0, cx = 0, dx = 0;
    MOUSE(console, ax, bx, cx, dx);
}

void MOUSEHID(Console& console) {
    int ax = 2, bx = 0, cx = 0, dx = 0;
    MOUSE(console, ax, bx, cx, dx);
}

// Without a mouse MOUSE leaves the zeros loaded here, so both buttons read as up and the position
// as 0, 0.
void MOUSENOW(Console& console, int& left, int& right, int& x, int& y) {
    int ax = 3, bx = 0, cx = 0, dx = 0;
    MOUSE(console, ax, bx, cx, dx);
    left = (bx & 1) ? -1 : 0;
    right = (bx & 2) ? -1 : 0;
    x = cx;
    y = dx;
}

// Takes two driver calls, one per axis. Each keeps the other axis's limits, so together they set
// the whole rectangle.
void MOUSERNG(Console& console, int xmin, int ymin, int xmax, int ymax) {
    int ax = 7, bx = 0, cx = xmin, dx = xmax;
    MOUSE(console, ax, bx, cx, dx);
    ax = 8;
    bx = 0;
    cx = ymin;
    dx = ymax;
    MOUSE(console, ax, bx, cx, dx);
}

void MOUSSCUR(Console& console, int screenmask, int cursormask) {
    int ax = 10, bx = 0, cx = screenmask, dx = cursormask;
    MOUSE(console, ax, bx, cx, dx);
}

void MOUSMICK(Console& console, int& horizontal, int& vertical) {
    int ax = 11, bx = 0, cx = 0, dx = 0;
    MOUSE(console, ax, bx, cx, dx);
    horizontal = cx;
    vertical = dx;
}

}  // namespace numerika

namespace numerika {

// Only the left button is awaited; the right one may still be down on return. The button is tested
// before any key is taken, so nothing typed is lost when it is already up.
void waitforbuttonrelease(Console& console) {
    for (;;) {
        int left = 0, right = 0, x = 0, y = 0;
        MOUSENOW(console, left, right, x, y);
        if (left == 0) return;
        // keynow() takes in one pending event (a key or a mouse report);
        // only when it brought nothing is there reason to sleep.
        const MouseReading before = console.mousestate().now;
        // A key is discarded here and the button is read again without sleeping.
        if (KEYNOW(console) == 0) {
            const MouseReading after = console.mousestate().now;
            if (after.left == before.left && after.x == before.x && after.y == before.y) console.waitinput();
        }
    }
}

}  // namespace numerika
