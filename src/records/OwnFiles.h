// The files a printout must never overwrite: the data base's own data,
// comment, index, special-index, settings and screen files and the
// programs themselves.
#pragma once

#include <string>

#include "records/Settings.h"

namespace numerika {

// True when name leads to one of those files, existing or not (names
// compared without regard to case), or to any ".spl" file in the data
// directory.
bool isownfile(const std::string& name, const Settings& settings);

// True when name lies in the data directory.
bool indatadirectory(const std::string& name, const Settings& settings);

}  // namespace numerika
