// The hand-off file "sortopts.dat" in DataPath (beside the files it is
// about, so each data base has its own and the program directory is never
// written): one line "4", "5", "6" or "7" ended by CR LF, written by nummain
// before it starts numsort.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/Settings.h"

namespace numerika {

// Overwrites DataPath + "sortopts.dat" with the option and CR LF.
bool writesortoptions(const Settings& settings, char option);
// The first line of the file, read as an input item (leading blanks
// skipped, ends at a comma); nothing when the file is missing or empty.
// The caller decides whether it is a valid option.
std::optional<std::string> readsortoptions(const Settings& settings);

}  // namespace numerika
