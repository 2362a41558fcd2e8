// Parsing the title program's options.
#include "title/TitleOptions.h"

#include "platform/Version.h"

namespace numerika {

namespace {

// Reads the words from left to right into a TitleOptions and builds the usage and version texts.
// Help, version and the first wrong word end the parsing at once, so the words after them are not
// looked at; otherwise the action stays Run.
TitleOptions failure(std::string why) {
    TitleOptions o;
    o.action = TitleOptions::Action::Error;
    o.error = std::move(why);
    return o;
}

}  // namespace

TitleOptions parsetitleoptions(std::span<const std::string_view> args) {
    TitleOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--help" || a == "-h") {
            options.action = TitleOptions::Action::Help;
            return options;
        }
        if (a == "--version") {
            options.action = TitleOptions::Action::Version;
            return options;
        }
        std::string_view dir;
        if (a == "-C") {
            // The word after -C is taken whatever it looks like, so "-C --help" names a directory
            // called "--help".
            if (i + 1 == args.size()) return failure("option -C needs a directory");
            dir = args[++i];
        } else if (a.starts_with("-C")) {
            dir = a.substr(2);
        } else if (a.starts_with("--directory=")) {
            // "--directory=" is 12 characters long, so "--directory=data" leaves "data".
            dir = a.substr(12);
        } else if (a.starts_with("-")) {
            return failure("unknown option " + std::string(a));
        } else {
            return failure("unexpected argument " + std::string(a));
        }
        // Catches the empty name from every spelling, such as "--directory=" or an empty word
        // after -C. When the option is repeated, the last directory wins.
        if (dir.empty()) return failure("option -C needs a directory");
        options.directory = std::string(dir);
    }
    return options;
}

std::string titleusage(std::string_view commands) {
    return "usage: numerika [-C DIR]\n"
           "       numerika --help | --version\n"
           "       numerika [-C DIR] " + std::string(commands) + " ... (each with --help)\n"
           "\n"
           "Starts Numerika on the data base in DIR (the current directory when none\n"
           "is given). Where there is none, it asks before it makes one.\n"
           "\n"
           "  -C DIR     use the data base in the directory DIR\n"
           "  --help     print this text and exit\n"
           "  --version  print the version and exit\n";
}

std::string titleversion() { return "numerika " + std::string(NumerikaVersion) + "\n"; }

}  // namespace numerika
