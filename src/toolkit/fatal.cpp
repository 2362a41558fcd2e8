// Fatal programming errors found by toolkit routines.
#include "toolkit/fatal.h"

#include <cstdlib>

namespace numerika {

void toolkitfatal(Console& console, const std::string& message) {
    console.fatal(message);
    // A console whose fatal returned would let the caller run on with the
    // faulty arguments; stop here instead.
    std::abort();
}

}  // namespace numerika
