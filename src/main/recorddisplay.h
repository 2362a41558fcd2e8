// RecordDisplay: the single-record screen over the IndexCursor of the shared
// block: showrecord, the RecordBar menu (browse, find, edit, delete,
// recover, show all) and the record editor with EditBar. Every change is
// written back to the record in the open data file at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/SharedBlock.h"
#include "platform/Console.h"
#include "records/FileStatus.h"

namespace numerika {

// The text after "Index: " for an index number: the nine standard names
// with their trailing blanks, "Special    Length:" and the count for 10,
// nothing for another number.
std::string indexlabel(int indexnumber, int count);

class RecordDisplay {
public:
    // The console and the block outlive the display. The display works on
    // block.cursor: its open data file and index, position, recordnumber
    // and record buffer, as the caller (a search screen) left them.
    RecordDisplay(Console& console, SharedBlock& block);

    // Shows the record buffer: the frames when framedrawn is 0 (then sets
    // it to 1), the header, the fields, the values by language and the
    // comment lines. An entry that could not be read (recordnumber 0) is
    // reported in the body instead of any field.
    void showrecord();

    // Runs RecordBar until the user leaves: 1 for "Find", 0 for "eXit" or
    // Escape (and at once when the index has no entries).
    int recordmenu();

    // The EditBar menu, from "Edit".
    void editrecord();

    // "Show all" runs this; it is to list the matching records and show the
    // record again. Without one, "Show all" shows the record again.
    void setshowall(std::function<void()> showall) { showall_ = std::move(showall); }

private:
    // RecordBar items.
    void step(int delta);
    void deleterecord();
    void recoverrecord();

    // EditBar items.
    void editword();
    void editmeaning();
    void editlanguage();
    void editlocation();
    void editcomments();

    // Writes the record buffer as record recordnumber. On failure says why
    // on row 24 and reads the record back, so the buffer is what the file
    // holds; false then.
    bool writeback();
    // Writes the changed record back and shows it with the message on
    // row 22 for a second; on a failed write only the failure is shown.
    void storeandshow(std::string_view message);
    // True when the buffer holds a record read from the data file; else
    // says so on row 24 (nothing can be changed) and gives false.
    bool haverecord();
    // A note on row 24, column 3, for the given seconds, then blanked.
    void note(std::string_view text, int seconds = 2);
    // Why the entry at position shows no record.
    FileStatus entryproblem();
    void showcomments();
    // Rows 10 and 11: the values of a record by its language.
    void showvalues(const WordRecord& record);
    std::string commentpath() const;

    Console& console_;
    SharedBlock& block_;
    std::function<void()> showall_;
};

}  // namespace numerika
