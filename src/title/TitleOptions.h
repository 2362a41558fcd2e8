// The title program's command line: "numerika [-C DIR]", "--help",
// "--version". Parsed without touching a file, so help and version can be
// printed anywhere and leave nothing behind.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numerika {

struct TitleOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::optional<std::string> directory;  // -C DIR: the data base
    std::string error;                     // what was wrong, for Error
};

// args are the words after the program name.
TitleOptions parsetitleoptions(std::span<const std::string_view> args);

// The usage text, ending in a line break; commands are the subcommands'
// names as their usage line lists them ("value|find|...").
std::string titleusage(std::string_view commands);
// "numerika " with the version, and a line break.
std::string titleversion();

}  // namespace numerika
