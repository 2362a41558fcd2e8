// "Show all" of RecordBar: a brief listing, 15 lines a page, of every
// record in the open index that matches the record on display (or of the
// whole special index), after which the record display comes back.
#pragma once

#include <string>

#include "main/recorddisplay.h"
#include "shared/SharedBlock.h"
#include "platform/Console.h"

namespace numerika {

// The text after "Index: " in the listing's header: the record display's
// labels, except "Geomantic values." for index 7.
std::string showalllabel(int indexnumber, int count);

// Lists the matching entries of block.cursor's open index with MoreBar
// after each full page and at the end, then reads the entry at the
// remembered position again and shows it through display. position, count
// and the record buffer are left as they were found.
void showall(Console& console, SharedBlock& block, RecordDisplay& display);

}  // namespace numerika
