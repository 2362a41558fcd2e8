// Dispatch of the subcommands, and the option handling they share.
#include "cli/Cli.h"

#include <algorithm>
#include <vector>

#include "analysis/CountingMethods.h"
#include "cli/Commands.h"
#include "cli/TextCodec.h"
#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "platform/StreamFiles.h"
#include "records/FileNames.h"
#include "records/OpenForReading.h"

namespace numerika {

namespace cli {

// The shared first step of a command: a returned value is the exit status to end with at once, and
// an empty one means parsed can be used.
std::optional<int> parseorhelp(const Streams& s, std::span<const std::string> args, OptionNames known,
                               std::string_view usage, std::string_view help, Arguments& parsed) {
    // known is a copy, so the caller's table need not list --help.
    known.flags.insert("--help");
    parsed = parsearguments(args, known);
    // Help is tested before the error, and parsing stops at the first error. So "--help --bogus"
    // prints the help with status 0, while "--bogus --help" is a usage error.
    if (parsed.has("--help")) {
        s.out.write("usage: "), s.out.write(usage), s.out.write("\n"), s.out.write(help);
        return ExitOk;
    }
    if (!parsed.error.empty()) {
        s.complain(parsed.error);
        s.err.write("usage: "), s.err.write(usage), s.err.write("\n");
        return ExitUsage;
    }
    return std::nullopt;
}

bool languageoption(const Streams& s, const Arguments& args, std::optional<std::int16_t>& language) {
    const auto name = args.value("--language");
    if (!name) return true;
    // An unknown name also empties language, so a value the caller had put there survives only
    // when the option is absent.
    language = parselanguage(*name);
    if (language) return true;
    s.complain("unknown language " + *name + " (hebrew, greek or enochian)");
    return false;
}

// Splits, checks and then removes repeats, keeping the first place of each name:
// "kolel,atbash,kolel" gives kolel and atbash. The first unknown name ends it, so no partial list
// is returned.
std::optional<std::vector<std::string>> methodnames(const Streams& s, std::string_view option,
                                                    std::string_view list) {
    std::vector<std::string> names;
    for (std::string& name : splitnames(list)) {
        if (methodsnamed(name).empty()) {
            s.complain("unknown counting method " + name + " (numerika(1) lists them)");
            return std::nullopt;
        }
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    // An empty list or one of commas alone passes the loop without a complaint and is refused
    // here.
    if (names.empty()) {
        s.complain(std::string(option) + " takes method names, comma-separated");
        return std::nullopt;
    }
    return names;
}

// The change is to the current directory of the whole process, so relative paths used afterwards
// start from DIR.
bool enterdirectory(const Streams& s, const Arguments& args) {
    const auto dir = args.value("-C");
    if (!dir) return true;
    std::string why;
    if (changedirectory(*dir, why)) return true;
    s.complain("cannot go into " + *dir + ": " + why);
    return false;
}

// The order matters: -C is obeyed first, then the default is considered, and only then are the
// settings read, from whatever directory is current by that time.
std::optional<Settings> opendatabase(const Streams& s, const Arguments& args) {
    if (!enterdirectory(s, args)) return std::nullopt;
    const bool named = args.value("-C").has_value();
    const std::string settingsfile(SettingsFileName);
    // Without -C, a directory that holds no data base means the default one,
    // as the title program offers it; the user is told, since the words
    // found or changed are not those of the current directory.
    const std::string fallback = named ? std::string() : defaultdatabasedirectory();
    // Only a missing settings file leads to the default; one that is there but cannot be read is
    // reported below instead. The path is joined without a separator, so fallback has to end in
    // one.
    const bool usefallback = !named && pathkind(settingsfile) == PathKind::Missing && !fallback.empty() &&
                             fallback != currentdirectory() && fileexists(fallback + settingsfile);
    if (usefallback) {
        std::string why;
        if (!changedirectory(fallback, why)) {
            s.complain("cannot go into the default data base " + fallback + ": " + why);
            return std::nullopt;
        }
        // This goes to standard error, so that results on standard output can be piped on without
        // it.
        s.complain("using the default data base " + fallback);
    }
    const SettingsRead read = readsettings();
    if (!read.settings) {
        s.complain("no Numerika data base here (" + currentdirectory() + "): " + read.error);
        if (!named && !usefallback && !fallback.empty())
            s.err.write("\"numerika init\" makes one; without -C the commands use " + fallback +
                        " where the current directory holds none.\n");
        return std::nullopt;
    }
    return read.settings;
}

// Calls opendatabase first, because the readiness test needs the settings it returns.
std::optional<Settings> openforreading(const Streams& s, const Arguments& args) {
    auto settings = opendatabase(s, args);
    if (!settings) return std::nullopt;
    // The qualification is needed: inside cli the plain name would find this function and not the
    // one that takes settings.
    if (const ReadReadiness ready = numerika::openforreading(*settings); !ready.ready) {
        s.complain(ready.refusal);
        return std::nullopt;
    }
    return settings;
}

}  // namespace cli

namespace {

using Command = int (*)(const cli::Streams&, std::span<const std::string>);

struct Entry {
    std::string_view name;
    Command run;
};

// The one list behind iscommand, commandnames and runcli. A command added here is recognised,
// named in usage lines and run, and the order here is the order commandnames gives.
constexpr Entry Commands[] = {
    {"value", cli::valuecommand},   {"find", cli::findcommand},   {"export", cli::exportcommand},
    {"import", cli::importcommand}, {"check", cli::checkcommand}, {"init", cli::initcommand},
    {"pairs", cli::pairscommand},   {"stats", cli::statscommand},
};

}  // namespace

bool iscommand(std::string_view name) {
    for (const Entry& e : Commands)
        if (e.name == name) return true;
    return false;
}

// The bar goes before every name but the first: "value|find|export|...".
std::string commandnames() {
    std::string names;
    for (const Entry& e : Commands) names += (names.empty() ? "" : "|") + std::string(e.name);
    return names;
}

// Runs the entry whose name is the first argument and returns its status, with both sinks finished
// first.
int runcli(std::span<const std::string> args, OutputSink& out, OutputSink& err) {
    for (const Entry& e : Commands) {
        if (args.empty() || e.name != args.front()) continue;
        const cli::Streams s{out, err, std::string(e.name)};
        // The command sees its arguments without its own name.
        int status = e.run(s, args.subspan(1));
        // A command that failed on its output has said so; one whose last
        // buffered bytes are lost here (a full disk, a closed pipe) has not.
        if (!out.finish() && status == cli::ExitOk) {
            s.complain("the output could not be written");
            status = cli::ExitProblems;
        }
        // Finished after the complaint above, which would otherwise still be sitting in the
        // buffer.
        err.finish();
        return status;
    }
    // Reached with no arguments at all as well as with a name not in the table.
    err.write("numerika: unknown command\n");
    err.finish();
    return cli::ExitUsage;
}

int runcli(int argc, char** argv) {
    // Needs argc of at least 1, since the range begins after the program's name. The vector
    // outlives the call that views it as a span.
    std::vector<std::string> args(argv + 1, argv + argc);
    StandardOutput out;
    StandardOutput err(StandardOutput::Channel::Error);
    return runcli(args, out, err);
}

}  // namespace numerika
