// Item A of the key menu: a saved special index chosen with the shared
// picker, opened with the data file its signature names.
#include "print/NumPrint.h"

namespace numerika {

bool NumPrint::openspecial() {
    notice("Special indexes cannot be printed yet.");
    return false;
}

}  // namespace numerika
