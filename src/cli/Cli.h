// numerika's subcommands: value, find, export, import and check. Results go
// to standard output, messages to standard error; exit status 0 on
// success, 1 when problems were found or an input was refused, 2 for a
// usage error.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/OutputSink.h"

namespace numerika {

// True when name is one of the subcommands.
bool iscommand(std::string_view name);

// argv[1] is the subcommand. Reads standard input for "import -".
int runcli(int argc, char** argv);

// The same with the arguments after "numerika" and the two streams given.
int runcli(std::span<const std::string> args, OutputSink& out, OutputSink& err);

}  // namespace numerika
