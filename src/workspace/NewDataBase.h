// Setting up a new, empty data base in the current directory when the
// title program finds no settings there: the settings, the screen file,
// empty data and comment files and empty indexes. Files that already exist
// are never overwritten.
#pragma once

#include <string>

namespace numerika {

struct NewDataBase {
    bool made = false;
    std::string error;      // why not, when made is false
    bool keptdata = false;  // a data file with records was there already
};

// programdir (ending in '/') holds the shipped screen file; the settings
// name it as the program drive of the disk prompt, with an empty
// ProgramPath and DataPath and here (the current directory's name) as the
// data drive. The settings are written last, so a failed set-up is tried again
// at the next start. A data file found with records keeps its indexes as
// they are (or missing), to be rebuilt from the maintenance menu.
NewDataBase setupnewdatabase(const std::string& programdir, const std::string& here);

}  // namespace numerika
