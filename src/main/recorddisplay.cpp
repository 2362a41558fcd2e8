// The record display and its bar menu: showing the record, browsing the
// index, deleting and recovering.
#include "main/recorddisplay.h"
#include "main/methodswindow.h"

#include <algorithm>
#include <array>
#include <vector>

#include "analysis/CountingMethods.h"
#include "shared/screenareas.h"
#include "records/CommentFile.h"
#include "records/IndexCursor.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/menubar.h"
#include "shared/menus.h"

namespace numerika {

namespace {

// Where the record bar names the key of the methods window.
constexpr int MethodsKeyColumn = 68;
// Fixed text that must name the key methodswindowkey() returns. From column 68 its 10 characters
// end at 77, inside the frame.
constexpr std::string_view MethodsKeyName = "F2 Methods";

// Index number n is found at n - 1, so the order is fixed by the numbering. The names are padded
// to one width, so printing one covers another completely.
constexpr std::array<std::string_view, 9> IndexNames = {
    "Hebrew words.                  ", "Hebrew normal values.          ", "Hebrew w/final values.         ",
    "Enochian words.                ", "Aurum Solis values.            ", "Base-8 system values.          ",
    "Greek-equivalent values.       ", "Hebrew sound-equivalent values.", "Enochian meanings.             ",
};

std::string_view languagename(int language) {
    switch (language) {
        case LanguageCode::Hebrew: return "Hebrew";
        case LanguageCode::Enochian: return "Enochian";
        case LanguageCode::Greek: return "Greek";
    }
    // An unknown code gives an empty name, which showrecord takes as a sign to leave the language
    // out.
    return "";
}

std::string dn(long v) { return displaynumber(v); }

}  // namespace

// count matters for the special index alone; the nine fixed ones are named from the table. Any
// other number gives an empty label.
std::string indexlabel(int indexnumber, int count) {
    if (indexnumber >= 1 && indexnumber <= 9) return std::string(IndexNames[static_cast<std::size_t>(indexnumber - 1)]);
    if (indexnumber == SpecialIndexNumber) return "Special    Length:" + dn(count);
    return "";
}

RecordDisplay::RecordDisplay(Console& console, SharedBlock& block) : console_(console), block_(block) {}

std::string RecordDisplay::commentpath() const { return block_.settings.dataname(CommentFileName); }

// Draws what the cursor already holds and reads no word record itself, so the cursor must be
// positioned first, as step does.
void RecordDisplay::showrecord() {
    IndexCursor& cur = block_.cursor;
    console_.color(2, 7);
    // The frames are drawn when framedrawn is 0; later calls clear the areas inside them. Code
    // that draws over the frames has to set it back to 0 to get them again.
    if (block_.framedrawn == 0) {
        CLRWINDW(console_, 1, 1, 25, 80, 2, 7);
        DRAWFRAME(console_, 1, 1, 3, 80);
        DRAWFRAME(console_, 4, 1, 20, 80);
        DRAWFRAME(console_, 21, 1, 25, 80);
    } else {
        clearbody(console_);
        clearbottom(console_);
    }
    block_.framedrawn = 1;

    setcolour(console_, PanelColours);
    console_.printat(2, 3, "Record #:" + dn(cur.recordnumber) + "    ");
    console_.printat(2, 40, "Index: " + indexlabel(cur.indexnumber, cur.count));
    // A number below 1 means that no record belongs to this entry, so cur.record must not be shown
    // as if it did.
    if (cur.recordnumber < 1) {
        // Nothing was read at this entry: say which and why, show no field.
        console_.printat(6, 3, "Index entry" + dn(cur.position) + "has no record to show.");
        console_.printat(8, 3, std::string(statusmessage(entryproblem())));
        return;
    }
    const WordRecord& r = cur.record;
    console_.printat(6, 3, "Word: " + std::string(r.wordtext()));
    if (const auto name = languagename(r.language); !name.empty())
        console_.printat(6, 50, "Language: " + std::string(name));
    console_.printat(8, 3, "Meaning: " + std::string(r.meaningtext()));
    showvalues(r);
    console_.printat(13, 3, "Location: " + std::string(r.location.data(), r.location.size()));
    showcomments();
    // Record 10 needs a file of 10 times WordRecordSize bytes. A shorter file ends inside the
    // record, so its fields are shown with a warning under them.
    if (cur.data().lengthbytes() < static_cast<std::int64_t>(WordRecordSize) * cur.recordnumber)
        console_.printat(24, 3, std::string(statusmessage(FileStatus::PartialRecord)));
}

// A language outside 1 to 3 has no set of stored values and leaves these rows blank.
void RecordDisplay::showvalues(const WordRecord& r) {
    // The stored values of the language, two to a row from row 10.
    if (r.language < 1 || r.language > 3) return;
    const auto methods = storedmethodsof(r.language);
    const auto labelled = [&](std::size_t k) {
        return std::string(methods[k]->displaylabel) + ":" + dn(storedvalue(*methods[k], r));
    };
    // k / 2 gives the row: values 0 and 1 on row 10, 2 and 3 on 11, 4 and 5 on 12. Six values are
    // the limit, as showrecord prints the location on row 13. With an odd number the last one
    // stands alone.
    for (std::size_t k = 0; k < methods.size(); k += 2) {
        std::string line = labelled(k);
        // The second value of a row four blanks on, on the second row seven.
        if (k + 1 < methods.size()) line += std::string(k == 0 ? 4 : 7, ' ') + labelled(k + 1);
        console_.printat(10 + static_cast<int>(k / 2), 3, line);
    }
}

void RecordDisplay::showcomments() {
    const WordRecord& r = block_.cursor.record;
    if (r.commentcount == 0) {
        console_.printat(15, 3, "No comments on file.");
        return;
    }
    std::vector<CommentRecord> lines;
    // A negative count is not taken to the file at all; it is reported as a damaged count, with no
    // lines above the message.
    const FileStatus s = r.commentcount > 0 ? readwordcomments(commentpath(), r, lines) : FileStatus::BadCommentCount;
    int row = 15;
    for (const CommentRecord& line : lines) {
        // Rows 15 to 19 take five lines and row 20 is the frame, so further lines are not shown.
        // When the five rows are full, a message moves to row 24.
        if (row > 19) break;
        console_.printat(row++, 3, std::string(line.text.data(), line.text.size()));
    }
    // Lines that are missing or a damaged count: said where the lines end.
    if (s != FileStatus::Ok) console_.printat(row <= 19 ? row : 24, 3, std::string(statusmessage(s)));
}

// Finds the reason by elimination, for use when the cursor has no record. It reads the index entry
// again, then tests for a closed data file and for an entry outside the file, such as 120 with 100
// records. If none of these holds, the read of the record itself must have failed.
FileStatus RecordDisplay::entryproblem() {
    IndexCursor& cur = block_.cursor;
    const EntryRead e = readindexentry(cur, cur.position);
    if (e.status != FileStatus::Ok) return e.status;
    if (!cur.dataopen()) return FileStatus::NotOpen;
    if (e.entry < 1 || e.entry > cur.datarecords()) return FileStatus::BadIndexEntry;
    return FileStatus::ReadFailed;
}

// Returns 1 when the user wants to find another word and 0 when the display is left or the index
// is empty. The early return also gives step the count of at least 1 that its clamp needs.
int RecordDisplay::recordmenu() {
    IndexCursor& cur = block_.cursor;
    if (cur.count < 1) return 0;
    BarOwnKey methods{methodswindowkey()};  // the bar as it was left for the window
    for (;;) {
        int choice = 0;
        // The bar's help ends at column 62: the key is named after it.
        console_.printat(23, MethodsKeyColumn, MethodsKeyName);
        MENUBAR(console_, 22, 3, block_.RecordBar, choice, block_.MousePresent, 1, 7, 9, 3, &methods);
        // Tested first because this value stands for the extra key and not for a row of the bar.
        // haverecord gives the reason on screen when there is no word to count.
        if (choice == BarExtraKey) {
            if (haverecord()) methodswindow(console_, block_.settings, block_.cursor.record);
            continue;
        }
        switch (chosenaction(RecordBarRows, choice).value_or(RecordAction::Exit)) {  // Escape leaves too
            case RecordAction::Next: step(1); break;
            case RecordAction::Last: step(-1); break;
            case RecordAction::Find: return 1;
            case RecordAction::Edit: editrecord(); break;
            case RecordAction::Delete: deleterecord(); break;
            case RecordAction::Recover: recoverrecord(); break;
            case RecordAction::ShowAll:
                // The callback is optional; without one the record is simply drawn again.
                if (showall_)
                    showall_();
                else
                    showrecord();
                break;
            case RecordAction::Exit: return 0;
        }
    }
}

void RecordDisplay::step(int delta) {
    IndexCursor& cur = block_.cursor;
    // The sum is made as an int and clamped before it is narrowed, so it fits the 16-bit position.
    // At entry 1 a step of -1 stays at 1, and the same record is read again.
    cur.position = static_cast<std::int16_t>(std::clamp(cur.position + delta, 1, static_cast<int>(cur.count)));
    positionedread(cur, cur.position);
    // Comes before the messages below, since drawing the record clears the bottom area they are
    // printed in.
    showrecord();
    if (delta > 0 && cur.position == cur.count) console_.printat(24, 3, "Last record in index.");
    if (delta < 0 && cur.position == 1) console_.printat(24, 3, "First record in index.");
}

void RecordDisplay::deleterecord() {
    if (!haverecord() || refusewrite(console_, block_.access)) return;
    console_.printat(24, 3, "Delete this record:? ");
    const std::string answer = console_.inputline();
    // Only the first letter counts, so "yes" works too. An empty answer or anything else leaves
    // the record alone, but still goes through the pause and the clearing below.
    if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
        // This sets a mark in the cursor's copy, which writeback then stores. The record keeps its
        // place in the file, which is what lets recoverrecord undo it until the data file is
        // packed.
        block_.cursor.record.markdeleted();
        if (!writeback()) return;
        console_.printat(24, 3, std::string(76, ' '));
        console_.printat(24, 3, "* Record deleted  *  ");
    }
    console_.pause(2);
    // The whole row: a long typed answer is cleared too.
    console_.printat(24, 3, std::string(77, ' '));
}

void RecordDisplay::recoverrecord() {
    if (!haverecord() || refusewrite(console_, block_.access)) return;
    WordRecord& r = block_.cursor.record;
    // Stops before anything is written. The 22 blanks cover the 21 characters of the message.
    if (!r.isdeleted()) {
        console_.printat(24, 3, "Not a deleted record.");
        console_.pause(2);
        console_.printat(24, 3, std::string(22, ' '));
        return;
    }
    // r refers to the cursor's own record, so the change made here is what writeback stores.
    r.recover();
    if (!writeback()) return;
    console_.printat(24, 3, "* Record recovered *");
    console_.pause(2);
    console_.printat(24, 3, std::string(35, ' '));
}

// Writes the cursor's record under its own number. Callers change the copy in memory first, so
// after a failed write the entry is read again, or the screen and a later write would work from a
// change the file doesn't have. The status was taken before that, so the message is about the
// write.
bool RecordDisplay::writeback() {
    IndexCursor& cur = block_.cursor;
    const FileStatus s = writerecord(cur, cur.recordnumber, cur.record);
    if (s == FileStatus::Ok) return true;
    positionedread(cur, cur.position);
    note(statusmessage(s));
    return false;
}

// The guard in front of every action here that needs a record. It reports the reason itself, so
// callers just return.
bool RecordDisplay::haverecord() {
    if (block_.cursor.recordnumber >= 1) return true;
    note(statusmessage(entryproblem()));
    return false;
}

// Holds the program for the given seconds and then wipes the row. The 77 blanks reach column 79,
// just short of the frame at 80; text is cut at 76 characters to stay within them.
void RecordDisplay::note(std::string_view text, int seconds) {
    console_.printat(24, 3, std::string(77, ' '));
    console_.printat(24, 3, std::string(text.substr(0, 76)));
    console_.pause(seconds);
    console_.printat(24, 3, std::string(77, ' '));
}

}  // namespace numerika
