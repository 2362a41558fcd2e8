// The files that belong to a data base, which a command's output must never
// replace: the data, comment, index, settings and screen files and the
// temporaries and markers written beside them.
#pragma once

#include <string>

#include "records/Settings.h"

namespace numerika::cli {

// The absolute form of an output path named on the command line.
std::string canonicaltarget(const std::string& path);

// True when the absolute path names a file of the data base of settings
// (in its data directory, or the settings file of the current directory).
bool isdatabasefile(const Settings& settings, const std::string& absolute);

}  // namespace numerika::cli
