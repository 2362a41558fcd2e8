// numsort: the index-rebuild program on the terminal.
#include "platform/terminal/TerminalConsole.h"
#include "sort/NumSort.h"

int main() {
    numerika::TerminalConsole console;
    numerika::NumSort(console, true).run();
}
