// A tiny program on the real terminal console for end-to-end tests and
// measurements: draws known glyphs and colours, shows each decoded key and
// the mouse, and on command ends normally, fatally, by a crash or by handing
// over to a fresh copy of itself.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/TerminalConsole.h"

using namespace numerika;

namespace {

void drawglyphs(Console& con) {
    con.color(14, 1);  // yellow on blue
    con.printat(1, 1, "\xC9\xCD\xCD\xBB");  // box corner, double lines, corner
    con.color(15, 4);  // bright white on red
    con.printat(2, 1, "\xDB\xB0\x03\x04");  // full block, light shade, heart, diamond
    con.color(2, 0);   // green on black
    con.printat(3, 1, "green");
    con.color(12, 3);  // light red on cyan
    con.printat(3, 10, "light red on cyan");
    con.color(7, 0);
    con.printat(4, 1, std::string("\x1b\x07\x0d\x7f", 4));  // control codes drawn as glyphs
    con.printat(25, 70, "READY");
}

std::string number(long n) { return std::to_string(n); }

}  // namespace

// Runs until 'q'; answers the bytes of the last one-cell change ('x'), -1
// when none was measured.
long run(const std::string& mode) {
    TerminalConsole con;
    const auto handed = con.handedover();
    if (handed) {
        con.color(10, 0);
        con.printat(15, 1, "B got: " + std::string(handed->begin(), handed->end()));
    } else {
        drawglyphs(con);
    }
    con.color(7, 0);
    con.printat(24, 1, "pid " + number(getpid()) + "  ");
    const bool mouse = con.mousereset();
    if (mouse && mode == "mouse") con.mouseshow();
    con.locate(20, 1);

    std::string history;
    long onecell = -1;
    for (;;) {
        int k = con.keynow();
        if (k == 0) {
            if (mouse) {
                const MouseReading m = con.mousenow();
                const auto [mx, my] = con.mousemotion();
                (void)mx;
                con.color(7, 0);
                con.printat(12, 1, "mouse " + number(m.x) + "," + number(m.y) + (m.left ? " L" : " -") +
                                       (m.right ? "R" : "-") + " dy " + number(my) + "      ");
            }
            con.waitinput();
            continue;
        }
        if (k != 'x') {  // 'x' changes one cell only, for the byte count
            con.color(7, 0);
            history = number(k) + " " + history;
            con.printat(10, 1, "keys " + history.substr(0, 70));
            con.locate(20, 1);
        }
        switch (k) {
            case 'q':
                return onecell;
            case 'f':
                con.fatal("Error: probe fatal message");
            case 'a':
                std::abort();
            case 'c': {
                const std::string block = "hello from A";
                con.startprogram("render_probe", std::span(reinterpret_cast<const std::uint8_t*>(block.data()),
                                                           block.size()));
            }
            case 'x': {
                // One cell changes; the bytes the next render sends are counted.
                con.refresh();
                const std::uint64_t before = con.byteswritten();
                const Cell c = con.cell(6, 40);
                con.setcell(6, 40, Cell{static_cast<std::uint8_t>(c.ch == 219 ? 176 : 219), 0x1E});
                con.refresh();
                onecell = static_cast<long>(con.byteswritten() - before);
                break;
            }
            default:
                break;
        }
    }
}

int main(int argc, char** argv) {
    const long onecell = run(argc > 1 ? argv[1] : "");
    if (onecell >= 0) std::fprintf(stderr, "one-cell change: %ld bytes\n", onecell);
    return 0;
}
