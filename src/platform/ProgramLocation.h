// Where the running program lives: its siblings and the files shipped with
// them (the background screen, the sample word list) sit in that directory.
#pragma once

#include <string>

namespace numerika {

// Directory of the running executable, ending in '/'; empty if unknown.
std::string programdirectory();

// The current directory, ending in '/'; empty if unknown.
std::string currentdirectory();

// The directory of the files shipped with the programs (the screen file,
// the sample word list), ending in '/': beside the programs in a build
// tree, ../share/numerika/ from them once installed. Empty if unknown.
std::string shareddirectory();

// The data base used when none is named and the current directory holds
// none: $XDG_DATA_HOME/numerika, or ~/.local/share/numerika, ending in '/'.
// Empty when neither variable gives a directory.
std::string defaultdatabasedirectory();

}  // namespace numerika
