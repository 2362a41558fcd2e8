// The Search menu and the key search screens.
#include "main/searchmenu.h"

#include <charconv>

#include "search/KeyCompare.h"
#include "search/KeySearch.h"
#include "shared/screenareas.h"
#include "shared/wordentry.h"
#include "platform/Blanks.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "toolkit/colours.h"
#include "toolkit/keycode.h"
#include "shared/menus.h"

namespace numerika {

// A leading plus is stripped by hand because from_chars takes a minus sign but no plus. The digit
// check after it refuses "+-5", which would otherwise parse as -5.
std::optional<std::int16_t> parsevaluekey(std::string_view text) {
    text = trimblanks(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters, as in "12a". Parsing into an int lets 40000 be
    // read whole and then refused by range, while a number too long for an int already comes back
    // as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// display_ gets the same console and block, so a search hands its result over through
// block_.cursor and passes no record.
SearchScreens::SearchScreens(Console& console, SharedBlock& block)
    : console_(console), block_(block), display_(console, block) {}

void SearchScreens::searchmenu() {
    for (;;) {
        const bool more = searchpass();
        block_.framedrawn = 0;  // the next record display is drawn in full
        if (!more) return;
    }
}

// True asks searchmenu for another round, also after a failed open or an Escape; only the Return
// row gives false.
bool SearchScreens::searchpass() {
    drawbackground(console_, block_);
    setcolour(console_, MessageColours);
    MenuWindow& menu = block_.SearchMenu;
    // showwindow puts its result into this same field, so the old item is saved first and put back
    // on Escape.
    const std::int16_t previous = menu.winspec.choice;
    showwindow(console_, menu, block_.MousePresent);
    restorewindow(console_, menu);
    setcolour(console_, MessageColours);
    const SearchRow* row = chosenrow(SearchMenuRows, menu.winspec.choice);
    if (!row) {
        // Escape: the menu again, opening where it was.
        menu.winspec.choice = previous;
        return true;
    }

    IndexCursor& cur = block_.cursor;
    const int datafile = datafilenumber(row->file);
    // The file is opened ahead of the switch because the actions below work on the cursor's open
    // file. A failure ends the pass for every row but Return.
    if (const FileStatus s = opendatafile(console_, block_.settings, cur, datafile); s != FileStatus::Ok) {
        clearbottom(console_);
        tellandwait("Cannot open " + std::string(datafilename(datafile)) + ": " + std::string(statusmessage(s)));
        if (row->action != SearchAction::Return) return true;
        // The way back to the main menu never depends on the file.
    }
    switch (row->action) {
        case SearchAction::BuildSpecial:
            if (special_.buildspecialindex) special_.buildspecialindex();
            return true;
        case SearchAction::LoadSpecial:
            // Cleared first, so that a -1 left from an earlier load cannot bring up the record
            // display when this load is unset or sets nothing.
            cur.found = 0;
            if (special_.loadspecialindex) special_.loadspecialindex();
            if (cur.found == -1 && cur.count >= 1) {
                display_.showrecord();
                display_.recordmenu();
            }
            return true;
        case SearchAction::Return:
            cur.closeall();
            return false;
        case SearchAction::KeySearch:
            keysearch(row->index);
            return true;
    }
    return true;
}

// item must be the number of a standard index: the result of standardindex is used without a null
// test.
void SearchScreens::keysearch(int item) {
    IndexCursor& cur = block_.cursor;
    if (const FileStatus s = openindexfile(console_, block_.settings, cur, item); s != FileStatus::Ok) {
        clearbottom(console_);
        tellandwait("Cannot open the index " + std::string(standardindex(item)->filename) + ": " +
                    std::string(statusmessage(s)));
        return;
    }
    setentrycount(cur, EntryCountRule::IndexEntries);
    const RecordField key = standardindex(item)->key;
    const bool text = istextfield(key);
    const std::string missing = text ? "Word not found." : "Value not found.";
    do {
        clearbottom(console_);
        // Just one of the two is filled, by the type of the key field; the other goes to findkey
        // empty or 0.
        std::string keytext;
        std::int16_t keyvalue = 0;
        if (key == RecordField::Word)
            keytext = asktext("Word to search for (max 30 chars):",
                              wordfilter(console_, wordlanguageoffile(cur.datafile)));
        else if (key == RecordField::Meaning)
            keytext = asktext("Meaning to search for (max 30 chars):");
        else
            keyvalue = askvalue();
        // Tested after the prompt, so an empty index still asks for its key before saying so.
        if (cur.count < 1) {
            // No entry, so no record to show and nothing to browse.
            clearbottom(console_);
            tellandwait(missing + " The index is empty.");
            return;
        }
        const SearchReport report = findkey(cur, key, keytext, keyvalue);
        // Shown before any message, so a failed or inexact search still leaves the cursor's record
        // on screen above the note.
        display_.showrecord();
        if (!usable(report.status)) {
            tellandwait(std::string(statusmessage(report.status)));
        } else if (cur.found != 1) {
            tellandwait(missing + " Nearest displayed.");
        }
    } while (display_.recordmenu() == 1);
}

// An empty answer is not refused: it becomes a key of 30 blanks.
std::string SearchScreens::asktext(std::string_view prompt, const CharFilter& filter) {
    console_.printat(22, 3, std::string(prompt) + "? ");
    std::string key = console_.inputline(filter);
    key.resize(30, ' ');
    return key;
}

// There is no way out without a number; an empty line is refused like any other bad input.
std::int16_t SearchScreens::askvalue() {
    for (;;) {
        console_.printat(22, 3, "Value to search for (max 32767)? ");
        if (const auto value = parsevaluekey(console_.inputline())) return *value;
        clearbottom(console_);
        // Printed after the clearing, so it stays on row 23 while the prompt is repeated on row
        // 22.
        console_.printat(23, 3, "Please type a whole number from -32768 to 32767.");
    }
}

void SearchScreens::tellandwait(const std::string& line) {
    // printwrapped runs first, and the row it returns is where the key prompt goes.
    console_.printat(printwrapped(console_, 22, 3, line, 23), 3, "Press any key to continue.");
    KEYCODE(console_);
}

}  // namespace numerika
