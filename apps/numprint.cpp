// numprint: the printout program on the real terminal.
#include "platform/terminal/TerminalConsole.h"
#include "print/NumPrint.h"

int main() {
    numerika::TerminalConsole console;
    numerika::NumPrint program(console, {}, true);
    program.run();
    return 0;
}
