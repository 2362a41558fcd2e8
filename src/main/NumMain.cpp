// NumMain: start-up, the main menu loop, printouts and the exit question.
#include "main/NumMain.h"

#include <algorithm>


#include "records/PendingPack.h"
#include "main/termindex.h"
#include "shared/screenareas.h"
#include "platform/ProgramLocation.h"
#include "platform/TextFile.h"
#include "records/DataFiles.h"
#include "records/DiskPrompt.h"
#include "records/OpenForReading.h"
#include "records/ScreenFile.h"
#include "records/Settings.h"
#include "toolkit/colours.h"
#include "toolkit/mouse.h"
#include "shared/menus.h"

namespace numerika {

// Only ties the search screens to the console and the block. The block gets its settings, letter
// tables and windows in startup(), so that must succeed before the first mainmenupass().
NumMain::NumMain(Console& console, bool writerlock) : console_(console), writerlock_(writerlock) {
    connectspecialindexes(search_, console_, block_);
}

// All the work of the loop is in its condition: each pass draws the screen, takes one choice and
// carries it out. A false from startup() ends the run before any menu is shown.
void NumMain::run() {
    if (!startup()) return;
    while (mainmenupass()) {
    }
}

bool NumMain::startup() {
    block_.letters = standardlettertables();
    std::string seed;
    RANDSEED(console_, random_, seed);
    // The console is always an 80-column colour text screen.
    int present = 0;
    MOUSINST(console_, present);
    block_.MousePresent = present;
    if (present != 0) MOUSSCUR(console_, 0x77FF, 0x7700);

    SettingsRead settings = readsettings();
    // fatal ends the program, so the settings are taken out below only when they were read.
    if (!settings.settings)
        console_.fatal("Cannot start: the settings file " + std::string(SettingsFileName) + " could not be read (" +
                       settings.error + ").");
    block_.settings = *settings.settings;
    // Without the lock block_.access stays as the caller set it, and the choice further down
    // between finishing a pack and only checking the files goes by that value.
    if (writerlock_) {
        const auto access = takewriteaccess(console_, block_.settings, lock_);
        if (!access) return false;
        block_.access = *access;
    }
    readscreenfile();

    // The definitions must stand before the handed-over choices are laid on them, or they would
    // overwrite those choices. Bytes that do not decode are passed over, and the menus open as
    // defined.
    setupdefinitions(block_);
    if (const auto bytes = console_.handedover()) {
        if (const auto handed = SharedBlock::decode(*bytes)) keepchoices(block_, *handed);
    }
    // A read-only window must not finish a pack (the writer may be in the
    // middle of it), nor read the files while one stands half done.
    if (!block_.access.readonly) finishinterruptedpack();
    else if (const ReadReadiness ready = openforreading(block_.settings); !ready.ready)
        console_.fatal("Cannot start: " + ready.refusal);
    return true;
}

void NumMain::readscreenfile() {
    ScreenFileRead read = numerika::readscreenfile();
    if (!read.lines) console_.fatal("Cannot start: " + read.error + ".");
    block_.ScreenLines = std::move(*read.lines);
}

void NumMain::finishinterruptedpack() {
    // A pack that was finished or undone lets the start go on as if none had been pending. The
    // other results end the program, so the menu does not open on data files in an uncertain
    // state.
    switch (finishpendingpack(block_.settings)) {
    case PendingStatus::None:
    case PendingStatus::Finished:
    case PendingStatus::Undone:
        return;
    case PendingStatus::Damaged:
        console_.fatal("Cannot start: the pack marker " + block_.settings.dataname(PendingPackName) +
                       " is damaged. Check the data files and remove it.");
        return;
    case PendingStatus::Failed:
    case PendingStatus::NotRecorded:
        console_.fatal("Cannot start: an interrupted pack could not be finished (" +
                       block_.settings.dataname(PendingPackName) + "). Check the data directory.");
        return;
    }
}

std::pair<std::string, std::string> NumMain::countlines(std::optional<std::int64_t> hebrewgreek,
                                                        std::optional<std::int64_t> enochian) {
    std::string line1 = hebrewgreek ? " " + std::to_string(*hebrewgreek) + " records in Hebrew / Greek file."
                                    : " The Hebrew / Greek file cannot be opened.";
    std::string line2 = enochian ? " " + std::to_string(*enochian) + " records in Enochian file."
                                 : " The Enochian file cannot be opened.";
    // Where a file gave no count, neither line is cut: the message is whole.
    if (!hebrewgreek || !enochian) line1.resize(std::max(line1.size(), line2.size()), ' ');
    line2.resize(line1.size(), ' ');
    return {line1, line2};
}

// Opens the file in the block's shared cursor and leaves it open; mainmenupass closes it once both
// counts are taken. An empty result means that the file could not be opened, not that it holds no
// records.
std::optional<std::int64_t> NumMain::countrecords(int datafile, bool& warned) {
    IndexCursor& cursor = block_.cursor;
    const FileStatus s = opendatafile(console_, block_.settings, cursor, datafile);
    const std::string name(datafilename(datafile));
    if (s != FileStatus::Ok) {
        message("Cannot open " + name + ": " + std::string(statusmessage(s)));
        // warned is only ever set, not cleared, so one flag serves both files and a good second
        // file does not hide the trouble with the first.
        warned = true;
        return std::nullopt;
    }
    const std::int64_t n = cursor.datarecords();
    // A file at exactly the limit gives no warning. One above it is warned of, yet its full count
    // is returned and shown in the menu.
    if (n > MaxWordRecords) {
        warned = true;
        message("Warning: " + name + " holds " + std::to_string(n) + " records; only the first 32767 can be",
                "reached, and no word can be added to it. Pack it or move words to a new file.", 3);
    }
    return n;
}

// The counts are taken anew on each pass, so words added or packed away by the last activity show
// at once. Only a confirmed exit gives false; Escape and every finished activity lead to another
// pass.
bool NumMain::mainmenupass() {
    drawbackground(console_, block_);
    setcolour(console_, MessageColours);

    bool warned = false;
    const std::optional<std::int64_t> hebrewgreek = countrecords(1, warned);
    const std::optional<std::int64_t> enochian = countrecords(2, warned);
    if (warned) {
        // The warning used rows 22-24; the counts go back over the picture.
        drawbackground(console_, block_);
        setcolour(console_, MessageColours);
    }
    auto [line1, line2] = countlines(hebrewgreek, enochian);
    block_.CountWindow.lines = {line1, line2};
    showwindow(console_, block_.CountWindow, block_.MousePresent);
    // The counts are already text in the window, so the files need not stay open while the menu
    // waits for a choice.
    block_.cursor.closeall();

    showwindow(console_, block_.MainMenu, block_.MousePresent);
    // The windows come off in the reverse of the order they went up, so that the picture comes
    // back right even where they overlap. The choice stays in the menu's winspec and is read after
    // this.
    restorewindow(console_, block_.MainMenu);
    restorewindow(console_, block_.CountWindow);
    setcolour(console_, MessageColours);

    const auto action = chosenaction(MainMenuRows, block_.MainMenu.winspec.choice);
    if (!action) return true;  // Escape: the next pass shows the menu again
    switch (*action) {
    case MainAction::Search:
        searchdatabase();
        break;
    case MainAction::Analyse:
        analyseandadd();
        break;
    case MainAction::Printouts:
        printouts();
        break;
    case MainAction::Maintenance:
        maintenance();
        break;
    case MainAction::Exit:
        // The sense turns round here: a confirmed exit is true, and false is what stops the loop
        // in run().
        return !confirmexit();
    }
    return true;
}

void NumMain::searchdatabase() { search_.searchmenu(); }

void NumMain::printouts() {
    insertdisk(console_, block_.settings.programdrive, programfolder(), std::string(PrintProgramName));
    // startprogram does not come back, so the files are closed and the block is encoded before it.
    // The encoded block carries the present state to the printing program.
    block_.cursor.closeall();
    const auto bytes = block_.encode();
    console_.startprogram(block_.settings.programname(PrintProgramName), bytes);
}

bool NumMain::confirmexit() {
    showwindow(console_, block_.ExitWindow, block_.MousePresent);
    restorewindow(console_, block_.ExitWindow);
    setcolour(console_, MessageColours);
    // The choice is compared as a key's character. Anything but Y in either case leaves the
    // program running.
    const int k = block_.ExitWindow.winspec.choice;
    return k == 'Y' || k == 'y';
}

std::string NumMain::programfolder() const {
    return block_.settings.programpath.empty() ? ::numerika::programdirectory() : block_.settings.programpath;
}

void NumMain::message(const std::string& line1, const std::string& line2, int seconds) {
    clearbottom(console_);
    // printwrapped gives the next free row: a first line that takes rows 22 and 23 puts the second
    // on row 24. The rows are cleared afterwards, not restored, so a caller with a picture there
    // has to draw it again, as mainmenupass does.
    const int next = printwrapped(console_, 22, 3, line1);
    if (!line2.empty()) printwrapped(console_, next, 3, line2);
    console_.pause(seconds);
    clearbottom(console_);
}

}  // namespace numerika
