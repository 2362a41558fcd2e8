// A tiny program for the end-to-end menu test: on the real terminal it shows
// a window menu (border, shadow, footer glyphs), then a bar menu, and writes
// both choices to the file named by its one argument.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/TerminalConsole.h"
#include "toolkit/menubar.h"
#include "toolkit/mouse.h"
#include "toolkit/window.h"

using namespace numerika;

namespace {

int run(Console& console, const char* resultpath) {
    int mouse = 0;
    MOUSINST(console, mouse);

    CLRWINDW(console, 1, 1, 25, 80, 7, 1);
    console.color(14, 1);
    console.printat(1, 2, "menu probe");
    // A pattern under the window, so the shadow shows cells kept dark.
    console.color(7, 1);
    for (int r = 4; r <= 12; ++r) console.printat(r, 30, "::::::::::::::::::::::::::::::");

    WindowSpec winspec;
    winspec.mode = 2;
    winspec.edge = 2;
    winspec.top = 4;
    winspec.left = 20;
    winspec.borderfg = 15, winspec.borderbg = 1;
    winspec.textfg = 7, winspec.textbg = 1;
    winspec.hilitefg = 1, winspec.hilitebg = 7;
    winspec.titlefg = 14, winspec.titlebg = 1;
    winspec.footfg = 11, winspec.footbg = 1;
    std::vector<std::string> lines{"Analyse words", "Search", "Printouts", "Exit"};
    std::string buffer;
    // Footer: up and down arrows (code page 437 24, 25) and the Enter glyph (17, 217).
    WINDOWS(console, winspec, lines, "Main", "\x18\x19 \x11\xD9", mouse, buffer);
    const int windowchoice = winspec.choice;
    SCRREST(console, buffer);

    const std::vector<BarMenuItem> bar{
        {"Next", "Display the next record"},
        {"Prior", "Display the prior record"},
        {"Edit", "Change this record"},
        {"eXit", "Back to the menu"},
    };
    int barchoice = 0;
    MENUBAR(console, 22, 3, bar, barchoice, mouse, 1, 7, 9, 3);

    if (std::FILE* f = std::fopen(resultpath, "w")) {
        std::fprintf(f, "window %d\nbar %d\nmouse %d\n", windowchoice, barchoice, mouse);
        std::fclose(f);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menu_probe RESULTFILE\n");
        return 2;
    }
    TerminalConsole console;
    return run(console, argv[1]);
}
