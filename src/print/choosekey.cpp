// The key menu and the opening of the chosen index with its data file and
// the comment file.
#include "print/NumPrint.h"

#include "search/KeySearch.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "toolkit/mouse.h"

namespace numerika {

bool NumPrint::choosekey() {
    // Escape chooses nothing: the menu comes back on the item chosen last.
    const std::int16_t previous = keymenu_.winspec.choice;
    int item;
    for (;;) {
        showwindow(console_, keymenu_, block_.MousePresent);
        restorewindow(console_, keymenu_);
        item = keymenu_.winspec.choice;
        if (item >= 1 && item <= KeyChoiceReturn) break;
        keymenu_.winspec.choice = previous;
    }
    closeall();
    if (block_.MousePresent) waitforbuttonrelease(console_);

    job_ = PrintJob{};
    job_.keychoice = item;
    if (item == KeyChoiceReturn) return false;
    if (!(item == KeyChoiceSpecial ? openspecial() : openstandard(item))) {
        closeall();
        return false;
    }
    if (block_.cursor.count < 1) {
        notice("There are no records to print in this index.");
        closeall();
        return false;
    }
    // Read only; a missing comment file matters only to a word with comments.
    comments_.open(block_.settings.dataname(CommentFileName), OpenMode::ReadOnly);
    return true;
}

bool NumPrint::openstandard(int item) {
    const StandardIndex& index = *standardindex(item);
    IndexCursor& cursor = block_.cursor;
    FileStatus s = opendatafile(console_, block_.settings, cursor, index.datafile, DiskPrompt::Skip);
    if (s != FileStatus::Ok) {
        notice(std::string(datafilename(index.datafile)) + ": " + std::string(statusmessage(s)));
        return false;
    }
    s = openindexfile(console_, block_.settings, cursor, item);
    if (s != FileStatus::Ok) {
        notice(std::string(index.filename) + ": " + std::string(statusmessage(s)) +
               " Sort the files.");
        return false;
    }
    setentrycount(cursor, EntryCountRule::DataRecords);
    job_.key = index.key;
    return true;
}

}  // namespace numerika
