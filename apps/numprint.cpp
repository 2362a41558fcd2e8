// numprint: the printout program on the real terminal.
#include "VersionOption.h"
#include "platform/terminal/TerminalConsole.h"
#include "print/NumPrint.h"

int main(int argc, char** argv) {
    if (numerika::printedversion(argc, argv, "numprint")) return 0;
    numerika::TerminalConsole console;
    numerika::NumPrint program(console, {}, true);
    program.run();
    return 0;
}
