// nummain: the main program on the real terminal.
#include "VersionOption.h"
#include "main/NumMain.h"
#include "platform/terminal/TerminalConsole.h"

int main(int argc, char** argv) {
    if (numerika::printedversion(argc, argv, "nummain")) return 0;
    numerika::TerminalConsole console;
    numerika::NumMain program(console, true);
    program.run();
    return 0;
}
