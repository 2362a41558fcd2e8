// numerika: the title program on the terminal.
#include "platform/ProgramLocation.h"
#include "platform/terminal/TerminalConsole.h"
#include "title/NumTitle.h"

int main() {
    numerika::TerminalConsole console;
    numerika::NumTitle(console, {numerika::programdirectory(), numerika::currentdirectory()}).run();
}
