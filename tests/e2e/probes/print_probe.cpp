// links: nk_print nk_terminal
// The printout program on the real terminal with every printer port
// pointed at the file named by its one argument (a FIFO in the tests), so a
// test can print to a device that stops taking data.
#include "platform/terminal/TerminalConsole.h"
#include "print/NumPrint.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    numerika::TerminalConsole console;
    numerika::PortDevices devices;
    devices.lpcommand.clear();
    devices.lpt1 = {argv[1]};
    devices.lpt2 = {argv[1]};
    numerika::NumPrint program(console, devices, true);
    program.run();
    return 0;
}
