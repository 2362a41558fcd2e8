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

struct SortOptionsRead {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    // The first item of the first line (leading blanks skipped, ends at a
    // comma); empty for an empty file. The caller decides whether it is a
    // valid option.
    std::string option;
};
SortOptionsRead readsortoptions(const Settings& settings);

}  // namespace numerika
