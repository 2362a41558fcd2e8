// The special-index build screens: data file and field menus, the term
// input, the scan with its counters, "temp.idx" on the record display, and
// the question whether to keep it under a name.
#include "main/termindex.h"

#include <optional>
#include <vector>

#include "main/loadtermindex.h"
#include "search/termindexfile.h"
#include "shared/screenareas.h"
#include "shared/wordentry.h"
#include "main/showall.h"
#include "main/termsearch.h"
#include "platform/Blanks.h"
#include "platform/FileSystem.h"
#include "records/IndexCursor.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/editline.h"
#include "toolkit/keycode.h"
#include "toolkit/keynow.h"
#include "toolkit/menubar.h"
#include "toolkit/mouse.h"
#include "shared/menus.h"

namespace numerika {

namespace {

constexpr int TermFieldWidth = 78;
// The counters are redrawn at most this often, so that a person can read
// them and the terminal is not written for every record.
constexpr double ProgressSeconds = 0.2;

// By field code.
struct FieldLabels {
    std::string_view hebrewgreek, enochian;
};
constexpr FieldLabels Labels[] = {
    {"Word", "Word"},
    {"Meaning", "Meaning"},
    {"Location indicator", "Location indicator"},
    {"Hebrew / Greek normal values", "Aurum Solis values"},
    {"Hebrew values w/finals", "Octal method values"},
    {"Invalid field", "Greek equivalent values"},
    {"Invalid field", "Hebrew equivalent values"},
};

class BuildScreen {
public:
    BuildScreen(Console& console, SharedBlock& block, RecordDisplay& display)
        : console_(console), block_(block), display_(display), cursor_(block.cursor) {}

    // One pass from the heading to the end of the save question; false when
    // the user returned to the Search menu.
    bool pass() {
        drawbackground(console_, block_);
        console_.color(12, 1);
        CENTERTEXT(console_, 2, "B U I L D   S P E C I A L   I N D E X");
        setcolour(console_, MessageColours);

        const auto* filerow = chosenrow(DataFileMenuRows, menuchoice(block_.DataFileMenu));
        const std::optional<DataFile> file = filerow ? filerow->action : std::nullopt;
        if (!file) {  // Escape or "Return to Search menu"
            restorewindow(console_, block_.DataFileMenu);
            return false;
        }
        const int datafile = datafilenumber(*file);
        waitforbuttonrelease();
        const auto* fieldrow = chosenrow(FieldMenuRows, menuchoice(block_.FieldMenu));
        const std::optional<RecordField> chosen = fieldrow ? fieldrow->action : std::nullopt;
        restorewindow(console_, block_.FieldMenu);
        restorewindow(console_, block_.DataFileMenu);
        if (!chosen) return false;  // Escape or "Return to Search menu"
        const RecordField field = *chosen;

        if (const FileStatus s = opendatafile(console_, block_.settings, cursor_, datafile); s != FileStatus::Ok) {
            tellandwait("Cannot open " + std::string(datafilename(datafile)) + ": " + std::string(statusmessage(s)));
            return true;
        }
        showform(datafile, field);
        const std::optional<std::vector<std::string>> typed = readterms(datafile, field);
        if (!typed) return true;
        const std::vector<SpecialTerm> terms = prepareterms(*typed, field);

        const SpecialScan scan = searchrecords(field, terms);
        if (scan.status != FileStatus::Ok) {
            tellandwait("Record" + displaynumber(static_cast<long>(scan.searched + 1)) + "cannot be read: " +
                        std::string(statusmessage(scan.status)));
            return true;
        }
        if (scan.matches.empty()) {
            console_.printat(23, 3, "No matches found. ");
            console_.printat(24, 3, "Press any key to continue.");
            KEYCODE(console_);
            clearbottom(console_);
            return true;
        }
        console_.printat(23, 2, std::string(78, ' '));
        console_.printat(23, 3, "Sorting found records.");
        const std::vector<std::int16_t> entries = sortmatches(scan.matches, terms, field);

        console_.printat(24, 3, "Creating temporary index file.");
        cursor_.closeindex();
        if (!writetempindex(block_.settings, entries, makesignature(datafile, field))) {
            tellandwait("Cannot write the temporary index " + tempindexpath(block_.settings));
            return true;
        }
        if (const FileStatus s = openspecialindex(cursor_, tempindexpath(block_.settings)); s != FileStatus::Ok) {
            tellandwait("The temporary index cannot be opened: " + std::string(statusmessage(s)));
            return true;
        }
        cursor_.position = 1;
        positionedread(cursor_, 1);
        display_.showrecord();
        display_.recordmenu();

        keepornot();
        block_.framedrawn = 0;
        return true;
    }

private:
    // Shows a window menu over the screen; the item chosen, or -1 for
    // Escape, after which the menu still opens where it was last.
    int menuchoice(MenuWindow& menu) {
        const std::int16_t previous = menu.winspec.choice;
        showwindow(console_, menu, block_.MousePresent);
        const int choice = menu.winspec.choice;
        if (choice < 1) menu.winspec.choice = previous;
        return choice;
    }

    // The click that chose the data file must not also choose a field.
    void waitforbuttonrelease() {
        if (block_.MousePresent) numerika::waitforbuttonrelease(console_);
    }

    void showform(int datafile, RecordField field) {
        CLRWINDW(console_, 1, 1, 25, 80, MessageColours.fg, MessageColours.bg);
        console_.showcursor(false);
        console_.locate(5, 3);
        console_.print("File: ");
        console_.color(9, 3);
        console_.print(datafile == datafilenumber(DataFile::HebrewGreek) ? "Hebrew / Greek" : "Enochian");
        setcolour(console_, MessageColours);
        console_.print("      Field: ");
        console_.color(9, 3);
        console_.print(fieldlabel(field, datafile));
        setcolour(console_, MessageColours);
        console_.printat(7, 3, "Enter the text/numbers you want to find. Delimiters are: , : ; \\ | \"");
        console_.printat(8, 3, "Put a plus sign at the end of the line to enter more.");
    }

    // The terms of one or more lines, each typed over the last one; nothing
    // when the first line is empty or left with the down arrow, or when no
    // line held a term.
    // Terms of the word field take native letters as their transliteration.
    std::optional<std::vector<std::string>> readterms(int datafile, RecordField searched) {
        FieldInput input;
        if (searched == RecordField::Word) input.filter = wordfilter(console_, wordlanguageoffile(datafile));
        std::vector<std::string> terms;
        for (bool first = true;; first = false) {
            std::string field(TermFieldWidth, ' ');
            console_.locate(10, 2);
            console_.showcursor(false);
            int exitcode = 0;
            EDITLINE(console_, field, exitcode, input);
            console_.showcursor(false);
            if (input.filter) console_.printat(24, 3, std::string(76, ' '));  // a refusal told there
            const bool blank = allblank(field);
            if (first && (blank || exitcode == -1)) return std::nullopt;
            TermLine line = splittermline(field);
            for (std::string& t : line.terms) {
                if (terms.size() == MaxSearchTerms) break;
                terms.push_back(std::move(t));
            }
            if (!line.more || terms.size() == MaxSearchTerms) break;
        }
        if (terms.empty()) return std::nullopt;
        return terms;
    }

    SpecialScan searchrecords(RecordField field, const std::vector<SpecialTerm>& terms) {
        console_.printat(23, 3, "Records searched:");
        auto show = [this](std::int64_t searched, std::int64_t found) {
            console_.printat(23, 21, displaynumber(static_cast<long>(searched)));
            if (found > 0) console_.printat(24, 3, "Found: " + displaynumber(static_cast<long>(found)));
            console_.refresh();
        };
        double shown = console_.clock().secondsSinceMidnight;
        const ScanProgress progress = [&](std::int64_t searched, std::int64_t found) {
            const double now = console_.clock().secondsSinceMidnight;
            if (now - shown >= ProgressSeconds || now < shown) {  // or past midnight
                show(searched, found);
                shown = now;
            }
        };
        const SpecialScan scan = scanspecial(cursor_.data(), cursor_.count, field, terms, progress);
        show(scan.searched, static_cast<std::int64_t>(scan.matches.size()));
        return scan;
    }

    // "Save this index?": No drops "temp.idx"; Yes gives it a name.
    void keepornot() {
        clearbottom(console_);
        setcolour(console_, PanelColours);
        console_.printat(22, 3, "Save this index?  ");
        int choice = 0;
        MENUBAR(console_, 22, 21, block_.KeepIndexBar, choice, block_.MousePresent, 1, 7, 9, 3);
        if (!chosenaction(KeepIndexBarRows, choice).value_or(false)) {
            cursor_.closeall();
            deletefile(tempindexpath(block_.settings));
            return;
        }
        clearbottom(console_);
        console_.printat(22, 3, "Name for index: ");
        std::string name(IndexNameWidth, ' ');
        int exitcode = 0;
        EDITLINE(console_, name, exitcode);
        console_.showcursor(false);
        // A name that is refused saves nothing, and "temp.idx" stays open.
        if (!validindexname(name)) return;
        cursor_.closeall();
        if (!existingspecialindexes(block_.settings, name).empty()) {
            console_.printat(23, 3, "Index already exists. Erase it? ");
            const std::string answer = console_.inputline();
            // Declined: the old index stays, and so does "temp.idx".
            if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) return;
        }
        if (!savetempindex(block_.settings, name)) {
            console_.printat(24, 3, "The index could not be saved; it is kept as temp.idx.");
            console_.pause(2);
            return;
        }
        // The name the file got: without the blanks and in capitals, as the
        // picker will list it.
        console_.printat(24, 3, "Saved as " + basenameof(specialindexpath(block_.settings, name)) + ".");
        console_.pause(2);
        console_.printat(24, 3, std::string(76, ' '));
    }

    // A line on row 22 and a wait for any key.
    void tellandwait(const std::string& line) {
        clearbottom(console_);
        console_.printat(printwrapped(console_, 22, 3, line, 23), 3, "Press any key to continue.");
        KEYCODE(console_);
    }

    Console& console_;
    SharedBlock& block_;
    RecordDisplay& display_;
    IndexCursor& cursor_;
};

}  // namespace

std::string_view fieldlabel(RecordField field, int datafile) {
    const FieldLabels& l = Labels[fieldcode(field) - 1];
    return datafile == datafilenumber(DataFile::Enochian) ? l.enochian : l.hebrewgreek;
}

void buildspecialindex(Console& console, SharedBlock& block, RecordDisplay& display) {
    // The index is built into "temp.idx" in the data directory.
    if (refusewrite(console, block.access)) return;
    BuildScreen screen(console, block, display);
    while (screen.pass()) {
    }
}

void connectspecialindexes(SearchScreens& screens, Console& console, SharedBlock& block) {
    RecordDisplay& display = screens.display();
    display.setshowall([&console, &block, &display] { showall(console, block, display); });
    screens.setspecialindexscreens(
        {[&console, &block, &display] { buildspecialindex(console, block, display); },
         [&console, &block] { loadspecialindex(console, block); }});
}

}  // namespace numerika
