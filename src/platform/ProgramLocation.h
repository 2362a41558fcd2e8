// Where the running program lives: its siblings and the files shipped with
// them (the background screen, the sample word list) sit in that directory.
#pragma once

#include <string>

namespace numerika {

// Directory of the running executable, ending in '/'; empty if unknown.
std::string programdirectory();

// The current directory, ending in '/'; empty if unknown.
std::string currentdirectory();

}  // namespace numerika
