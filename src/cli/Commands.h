// One function per subcommand, and what they share: the streams, the exit
// statuses and the data base named by -C.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "platform/OutputSink.h"
#include "records/Settings.h"
#include "workspace/RefreshWords.h"

namespace numerika::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitProblems = 1;  // problems found, an input refused, a failure
inline constexpr int ExitUsage = 2;

struct Streams {
    OutputSink& out;
    OutputSink& err;
    std::string command;  // for messages: "numerika find: ..."

    void say(std::string_view line) const { out.write(line), out.write("\n"); }
    void complain(std::string_view line) const {
        err.write("numerika " + command + ": "), err.write(line), err.write("\n");
    }
};

// Parses the arguments; on --help writes help to out and gives ExitOk, on
// a usage error writes the message and the usage to err and gives
// ExitUsage; otherwise nothing, and args is filled.
std::optional<int> parseorhelp(const Streams& s, std::span<const std::string> args, OptionNames known,
                               std::string_view usage, std::string_view help, Arguments& parsed);

// Reads --language when given (language stays empty when it is not);
// false, with the message written, for a name that is no language.
bool languageoption(const Streams& s, const Arguments& args, std::optional<std::int16_t>& language);

// The names of a comma-separated list of counting methods given to option,
// each once in the order given; nothing, with the message written, when a
// name is no method's or none is given.
std::optional<std::vector<std::string>> methodnames(const Streams& s, std::string_view option,
                                                    std::string_view list);

// Goes into -C DIR when given; false (with the message written) when it
// cannot.
bool enterdirectory(const Streams& s, const Arguments& args);

// Goes into -C DIR when given and reads "numerika.set" there, as the
// programs do. Without -C, a current directory that holds no settings file
// gives way to the default data base when that holds one, and a line on
// standard error names it. Nothing (with the message written) when there
// is no data base.
std::optional<Settings> opendatabase(const Streams& s, const Arguments& args);
// The same for a command that only reads: a switch-over left by a cut-off
// pack or import is finished first, or the command refuses (nothing, with
// the message written) when another window holds the data base.
std::optional<Settings> openforreading(const Streams& s, const Arguments& args);

int valuecommand(const Streams& s, std::span<const std::string> args);
int findcommand(const Streams& s, std::span<const std::string> args);
int exportcommand(const Streams& s, std::span<const std::string> args);
int importcommand(const Streams& s, std::span<const std::string> args);
int checkcommand(const Streams& s, std::span<const std::string> args);
int initcommand(const Streams& s, std::span<const std::string> args);
int pairscommand(const Streams& s, std::span<const std::string> args);
int statscommand(const Streams& s, std::span<const std::string> args);

// numerika find --meaning TEXT / --word PATTERN, with the arguments find parsed.
int findtext(const Streams& s, const Arguments& args);

// numerika import --lexicon NAME, with the arguments import parsed.
int lexiconimport(const Streams& s, const Arguments& args, std::string_view usage);
// For --refresh: the file that keeps the replaced texts, in the columns
// export writes, and the report of a refresh (its exit status).
std::string replacedcsv(std::span<const ReplacedText> replaced);
int refreshreport(const Streams& s, const RefreshResult& result);

}  // namespace numerika::cli
