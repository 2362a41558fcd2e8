// The disk prompt on rows 22-24.
#include "records/DiskPrompt.h"

#include "platform/FileSystem.h"

namespace numerika {

void insertdisk(Console& console, const std::string& drive, const std::string& directory,
                const std::string& name) {
    // Only a missing file is waited for: a name that is a directory, pipe
    // or device is there, and the open that follows says what it is.
    while (pathkind(directory + name) == PathKind::Missing) {
        const std::string blanks(78, ' ');  // columns 2..79
        for (int row = 22; row <= 24; ++row) console.printat(row, 2, blanks);
        console.printat(22, 3, "Put disk with " + name + " in drive " + drive);
        console.printat(23, 3, "Press <Enter> to continue:? ");
        (void)console.inputline();  // the typed line is not used
    }
}

}  // namespace numerika
