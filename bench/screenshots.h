// What the renderer needs of a screen of a program on the scripted console
// (its cells and its cursor), and the bytes the renderer sends for a change
// from one such screen to the next, as the terminal console would.
#pragma once

#include <optional>
#include <string>

#include "platform/ScreenBuffer.h"
#include "platform/ScriptedConsole.h"
#include "platform/terminal/AnsiRenderer.h"

namespace numerika::bench {

struct Shot {
    ScreenBuffer cells;
    CursorView cursor;
};

inline Shot shoot(const ScriptedConsole& c) {
    return Shot{c.screen(), CursorView{c.cursorrow(), c.cursorcol(), c.cursorvisible(), c.cursorstart(), c.cursorend()}};
}

// The renderer has sent `from` (so it knows what the terminal shows), then
// renders `to`: the bytes of that second render.
inline std::string change(const Shot& from, const Shot& to) {
    AnsiRenderer renderer(true, true);
    std::string out;
    ScreenBuffer shown = from.cells;
    renderer.render(shown, from.cursor, std::nullopt, out);
    shown.cleardamage();
    out.clear();
    for (int r = 1; r <= ScreenRows; ++r)
        for (int c = 1; c <= ScreenCols; ++c) shown.set(r, c, to.cells.get(r, c));
    renderer.render(shown, to.cursor, std::nullopt, out);
    return out;
}

// The bytes of drawing `to` on a terminal that shows nothing yet.
inline std::string repaint(const Shot& to) {
    AnsiRenderer renderer(true, true);
    std::string out;
    ScreenBuffer shown = to.cells;
    renderer.render(shown, to.cursor, std::nullopt, out);
    return out;
}

}  // namespace numerika::bench
