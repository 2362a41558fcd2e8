// Item B of the Search menu: loading a saved special index as the open
// index, with the data file its signature entry names.
#pragma once

#include "shared/SharedBlock.h"
#include "platform/Console.h"

namespace numerika {

// Offers the saved ".spl" indexes in the pick list. On a choice: the index
// is the open index of block.cursor (indexnumber 10, count its record
// entries, position 1, entry 1 and its record read), its data file is open,
// the Search menu's remembered item is the index's field code, and found is
// -1. Nothing saved, nothing chosen or a file that could not be opened
// (reported): found is 0 and the open files are as they were, unless the
// failure came after the old index was closed.
void loadspecialindex(Console& console, SharedBlock& block);

}  // namespace numerika
