// nummain: the main program on the real terminal.
#include "main/NumMain.h"
#include "platform/terminal/TerminalConsole.h"

int main() {
    numerika::TerminalConsole console;
    numerika::NumMain program(console, true);
    program.run();
    return 0;
}
