// Item A of the Search menu: building a special index. The user picks a
// data file and a field, types up to 20 terms; every matching record goes
// into "temp.idx", which is browsed with the record display and then
// dropped or saved under a name as a ".spl" file. Also the one call that
// plugs the special-index screens into the Search menu and RecordBar.
#pragma once

#include <string_view>

#include "main/recorddisplay.h"
#include "main/searchmenu.h"
#include "shared/SharedBlock.h"
#include "platform/Console.h"
#include "records/RecordField.h"

namespace numerika {

// The label shown after "      Field: " for a field and a data file
// (1 Hebrew/Greek, 2 Enochian); "Invalid field" for value3 and value4 of
// the Hebrew/Greek file, which are searched all the same.
std::string_view fieldlabel(RecordField field, int datafile);

// Runs the build screens until "Return to Search menu" is chosen in the
// data file or the field menu. Works on block.cursor (it closes and opens
// the data file and the index) and shows the records through display,
// whose RecordBar runs on the new index. The console, block and display
// outlive the call.
void buildspecialindex(Console& console, SharedBlock& block, RecordDisplay& display);

// Connects items A and B of the Search menu to buildspecialindex and
// loadspecialindex, and RecordBar's "Show all" to showall, all on the
// search screens' own record display. The console, block and screens
// outlive the hooks.
void connectspecialindexes(SearchScreens& screens, Console& console, SharedBlock& block);

}  // namespace numerika
