// Item A of the key menu: a saved special index chosen with the shared
// picker, opened with the data file its signature names. Its key is the
// field the index was built on (location prints in the compact word layout
// with no value groups).
#include "shared/picklist.h"
#include "print/NumPrint.h"
#include "records/IndexCursor.h"

namespace numerika {

bool NumPrint::openspecial() {
    const std::optional<ChosenIndex> chosen = choosespecialindex(console_, block_.settings);
    if (!chosen) return false;  // nothing saved, or the list was left
    IndexCursor& cursor = block_.cursor;
    FileStatus s = openspecialindex(cursor, chosen->path);
    if (s != FileStatus::Ok) {
        notice(chosen->name + ": " + std::string(statusmessage(s)));
        return false;
    }
    s = opendatafile(console_, block_.settings, cursor, chosen->datafile, DiskPrompt::Skip);
    if (s != FileStatus::Ok) {
        notice(std::string(datafilename(chosen->datafile)) + ": " + std::string(statusmessage(s)));
        return false;
    }
    // Opening the data file set count to its records; the index's own
    // entries are what is printed.
    cursor.count = static_cast<std::int16_t>(cursor.recordentries());
    cursor.indexnumber = SpecialIndexNumber;
    job_.indexname = chosen->name;
    job_.key = chosen->field;
    return true;
}

}  // namespace numerika
