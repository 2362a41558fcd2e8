// numerika: the title program on the terminal, started on a data base
// directory ("-C DIR", or the current directory), or one of the
// subcommands.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "platform/terminal/TerminalConsole.h"
#include "title/NumTitle.h"
#include "title/TitleOptions.h"

int main(int argc, char** argv) {
    if (argc > 1 && numerika::iscommand(argv[1])) return numerika::runcli(argc, argv);
    // "numerika -C DIR find ..." is "numerika find -C DIR ...".
    if (argc > 3 && std::string_view(argv[1]) == "-C" && numerika::iscommand(argv[3])) {
        std::vector<char*> moved{argv[0], argv[3], argv[1], argv[2]};
        moved.insert(moved.end(), argv + 4, argv + argc);
        moved.push_back(nullptr);
        return numerika::runcli(argc, moved.data());
    }
    const std::vector<std::string_view> args(argv + 1, argv + argc);

    // The title program's own options. Nothing before this point may touch
    // a file: --help and --version leave the directory as it was.
    const numerika::TitleOptions options = numerika::parsetitleoptions(args);
    switch (options.action) {
    case numerika::TitleOptions::Action::Help:
        std::cout << numerika::titleusage(numerika::commandnames());
        return 0;
    case numerika::TitleOptions::Action::Version:
        std::cout << numerika::titleversion();
        return 0;
    case numerika::TitleOptions::Action::Error:
        std::cerr << "numerika: " << options.error << "\n" << numerika::titleusage(numerika::commandnames());
        return 2;
    case numerika::TitleOptions::Action::Run:
        break;
    }
    // The data base is the current directory of every program of the
    // chain, so each relative name of the settings holds as it is.
    if (options.directory) {
        std::string why;
        if (!numerika::changedirectory(*options.directory, why)) {
            std::cerr << "numerika: cannot use the directory " << *options.directory << ": " << why << "\n";
            return 1;
        }
    }

    numerika::TitlePlaces places;
    places.programdir = numerika::shareddirectory();
    places.here = numerika::currentdirectory();
    places.named = options.directory.has_value();
    places.defaultdatabase = numerika::defaultdatabasedirectory();
    places.writerlock = true;
    numerika::TerminalConsole console;
    numerika::NumTitle(console, places).run();
    return 0;
}
