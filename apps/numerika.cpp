// numerika: the title program on the terminal, or one of the subcommands.
#include "cli/Cli.h"
#include "platform/ProgramLocation.h"
#include "platform/terminal/TerminalConsole.h"
#include "title/NumTitle.h"

int main(int argc, char** argv) {
    if (argc > 1 && numerika::iscommand(argv[1])) return numerika::runcli(argc, argv);
    numerika::TerminalConsole console;
    numerika::NumTitle(console, {numerika::programdirectory(), numerika::currentdirectory()}).run();
}
