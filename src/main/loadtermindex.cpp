// Loading a saved special index: the picker, then the index and the data
// file of its signature opened in the index cursor.
#include "main/loadtermindex.h"

#include "shared/picklist.h"
#include "records/IndexCursor.h"

namespace numerika {

namespace {

void report(Console& console, const std::string& line) {
    console.printat(24, 3, line.substr(0, 76));
    console.pause(2);
}

}  // namespace

void loadspecialindex(Console& console, SharedBlock& block) {
    IndexCursor& cur = block.cursor;
    cur.found = 0;
    const std::optional<ChosenIndex> chosen = choosespecialindex(console, block.settings);
    if (!chosen) return;

    if (const FileStatus s = openspecialindex(cur, chosen->path); s != FileStatus::Ok) {
        report(console, "Index " + chosen->name + ": " + std::string(statusmessage(s)));
        return;
    }
    // The Search menu next opens on the item of the index's field code.
    block.SearchMenu.winspec.choice = static_cast<std::int16_t>(fieldcode(chosen->field));
    if (const FileStatus s = opendatafile(console, block.settings, cur, chosen->datafile); s != FileStatus::Ok) {
        cur.closeindex();
        report(console, "Cannot open the data file of " + chosen->name + ": " + std::string(statusmessage(s)));
        return;
    }
    // Opening the data file set count to its records.
    cur.count = static_cast<std::int16_t>(cur.recordentries());
    cur.indexnumber = SpecialIndexNumber;
    cur.position = 1;
    positionedread(cur, 1);
    cur.found = -1;
}

}  // namespace numerika
