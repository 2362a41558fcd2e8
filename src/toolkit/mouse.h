// Mouse services over the console's driver model: one driver call by
// function number and one routine per function used. Positions are on the
// 640 x 200 grid (text column = x / 8 + 1, text row = y / 8 + 1); buttons
// come back as -1 (down) or 0 (up).
#pragma once

#include "platform/Console.h"

namespace numerika {

// A driver call: function number in ax, parameters in bx, cx, dx; all four
// receive the registers after the call. Functions: 0 reset (ax -1 and bx 2
// buttons when present, ax 0 when not), 1 show, 2 hide, 3 position and
// buttons (bx bit 0 left, bit 1 right; cx x, dx y), 7 horizontal range
// cx..dx, 8 vertical range cx..dx, 10 text pointer (bx 0, cx screen mask,
// dx cursor mask), 11 motion counts (cx horizontal, dx vertical). Without
// a mouse only the reset answers; other calls leave the registers as given.
void MOUSE(Console& console, int& ax, int& bx, int& cx, int& dx);

// present <- 0 without a mouse (and nothing is called), else the reset's ax.
void MOUSINST(Console& console, int& present);

// The rest are called only when the presence flag is set.
void MOUSSHOW(Console& console);
void MOUSEHID(Console& console);
void MOUSENOW(Console& console, int& left, int& right, int& x, int& y);
void MOUSERNG(Console& console, int xmin, int ymin, int xmax, int ymax);
void MOUSSCUR(Console& console, int screenmask, int cursormask);
void MOUSMICK(Console& console, int& horizontal, int& vertical);

}  // namespace numerika

namespace numerika {

// Waits until the left button is up, sleeping between input events, so the
// click that ended one menu does not also choose in the next. Keys typed
// meanwhile are dropped. Called only when the presence flag is set.
void waitforbuttonrelease(Console& console);

}  // namespace numerika
