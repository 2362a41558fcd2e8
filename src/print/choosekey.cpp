// The key menu and the opening of the chosen index with its data file and
// the comment file.
#include "print/NumPrint.h"

#include "print/printmenus.h"
#include "search/KeySearch.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "toolkit/mouse.h"

namespace numerika {

NumPrint::KeyOutcome NumPrint::choosekey() {
    // Escape chooses nothing: the menu comes back on the item chosen last.
    const std::int16_t previous = keymenu_.winspec.choice;
    const KeyRow* row;
    for (;;) {
        showwindow(console_, keymenu_, block_.MousePresent);
        restorewindow(console_, keymenu_);
        row = chosenrow(KeyMenuRows, keymenu_.winspec.choice);
        if (row) break;
        keymenu_.winspec.choice = previous;
    }
    closeall();
    if (block_.MousePresent) waitforbuttonrelease(console_);

    job_ = PrintJob{};
    job_.keyname = row->header;
    if (row->action == KeyAction::Return) return KeyOutcome::Return;
    if (!(row->action == KeyAction::Special ? openspecial() : openstandard(row->index))) {
        closeall();
        return KeyOutcome::NotOpened;
    }
    if (block_.cursor.count < 1) {
        notice("There are no records to print in this index.");
        closeall();
        return KeyOutcome::NotOpened;
    }
    // Read only; a missing comment file matters only to a word with comments.
    comments_.open(block_.settings.dataname(CommentFileName), OpenMode::ReadOnly);
    return KeyOutcome::Opened;
}

bool NumPrint::openstandard(int number) {
    const StandardIndex& index = *standardindex(number);
    IndexCursor& cursor = block_.cursor;
    FileStatus s = opendatafile(console_, block_.settings, cursor, index.datafile, DiskPrompt::Skip);
    if (s != FileStatus::Ok) {
        notice(std::string(datafilename(index.datafile)) + ": " + std::string(statusmessage(s)));
        return false;
    }
    s = openindexfile(console_, block_.settings, cursor, number);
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
