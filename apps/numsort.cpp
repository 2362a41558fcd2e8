// numsort: the index-rebuild program on the terminal.
#include "VersionOption.h"
#include "platform/terminal/TerminalConsole.h"
#include "sort/NumSort.h"

int main(int argc, char** argv) {
    if (numerika::printedversion(argc, argv, "numsort")) return 0;
    numerika::TerminalConsole console;
    numerika::NumSort(console, true).run();
}
