// numerika's subcommands (value, find, pairs, stats, export, import, check,
// init). Results go to standard output, messages to standard error; exit
// status 0 on success, 1 when problems were found or an input was refused,
// 2 for a usage error.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/OutputSink.h"

namespace numerika {

// True when name is one of the subcommands.
bool iscommand(std::string_view name);
// The subcommands' names joined by '|', for a usage line.
std::string commandnames();

// argv[1] is the subcommand. Reads standard input for "import -".
int runcli(int argc, char** argv);

// The same with the arguments after "numerika" and the two streams given.
int runcli(std::span<const std::string> args, OutputSink& out, OutputSink& err);

}  // namespace numerika
