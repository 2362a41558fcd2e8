// insertdisk: holds the program at the disk prompt on rows 22-24 until the
// named file exists.
#pragma once

#include <string>

#include "platform/Console.h"

namespace numerika {

// Returns when directory + name exists (an ordinary file or anything else
// by that name, which the caller's open then refuses). Otherwise blanks rows 22-24 from
// column 2 to 79, shows "Put disk with <name> in drive <drive>" at row 22,
// column 3 and "Press <Enter> to continue:? " at row 23, column 3, reads a
// line (discarded) and looks again. There is no other way out.
void insertdisk(Console& console, const std::string& drive, const std::string& directory,
                const std::string& name);

}  // namespace numerika
