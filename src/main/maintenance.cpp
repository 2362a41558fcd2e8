// "File and index maintenance": the three packs with their progress panel,
// and the four sort commands that hand over to numsort.
#include <string>

#include "main/NumMain.h"
#include "main/packs.h"
#include "shared/screenareas.h"
#include "records/DataFiles.h"
#include "records/DiskPrompt.h"
#include "records/SortOptions.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/savedblock.h"
#include "shared/menus.h"

namespace numerika {

namespace {

// The progress panel: rows 10..15, columns 2..78, saved before a pack and
// restored when it ends.
class ProgressPanel : public PackProgress {
public:
    // The order matters: the buffer gets the size TGSIZE works out for the rectangle, then the
    // screen is saved into it, and only then is the area cleared. The same four corners must stand
    // in all three calls, or the restore would not match what was cleared.
    ProgressPanel(Console& console, const std::string& title) : console_(console) {
        float size = 0;
        TGSIZE(10, 2, 15, 78, size);
        saved_.assign(static_cast<std::size_t>(size), ' ');
        SCRSAVE(console_, 10, 2, 15, 78, saved_);
        CLRWINDW(console_, 10, 2, 15, 78, MessageColours.fg, MessageColours.bg);
        CENTERTEXT(console_, 11, title);
    }
    // The panel's scope decides how long it is seen: leaving the block puts the old screen back,
    // also when the pack is left by an exception. A copy would restore the same area twice, hence
    // the deleted copies below.
    ~ProgressPanel() override { SCRREST(console_, saved_); }
    ProgressPanel(const ProgressPanel&) = delete;
    ProgressPanel& operator=(const ProgressPanel&) = delete;

    void reading(std::int64_t r) override { show(12, "Reading record:", r); }
    void writing(std::int64_t w) override { show(13, "Writing record:", w); }
    void checking(int datafile) override {
        // Row 12 may still hold a "Reading record:" line or the longer Hebrew/Greek text. The 77
        // blanks cover columns 2 to 78, the full width of the panel, so nothing of it stays beside
        // the centred text.
        console_.printat(12, 2, std::string(77, ' '));
        CENTERTEXT(console_, 12,
                   datafile == datafilenumber(DataFile::HebrewGreek) ? "Checking Hebrew/Greek file for comment pointers."
                                 : "Checking Enochian data file for comment pointers.");
    }
    void checkingrecord(std::int64_t r) override { show(13, "Checking record:", r); }

private:
    void show(int row, const char* label, std::int64_t n) { console_.printat(row, 30, label + displaynumber(n)); }

    Console& console_;
    std::string saved_;
};

}  // namespace

// The background is drawn once, and the menu is shown again after each pack. A sort command or the
// return item leaves the loop for the main menu.
void NumMain::maintenance() {
    drawbackground(console_, block_);
    setcolour(console_, MessageColours);
    for (;;) {
        showwindow(console_, block_.MaintenanceMenu, block_.MousePresent);
        // The menu is taken off before the choice is acted on, so a progress panel saves and later
        // restores the background without the menu in it.
        restorewindow(console_, block_.MaintenanceMenu);
        setcolour(console_, MessageColours);
        const MaintenanceRow* row = chosenrow(MaintenanceMenuRows, block_.MaintenanceMenu.winspec.choice);
        if (!row) continue;  // Escape: the menu again
        switch (row->action) {
        case MaintenanceAction::PackData:
            packdata(datafilenumber(row->file));
            break;
        case MaintenanceAction::PackComments:
            packcomments();
            break;
        case MaintenanceAction::Sort:
            sortcommand(row->sortoption);
            // Reached when sortcommand came back because writing was refused; otherwise the sort
            // program has taken over.
            return;
        case MaintenanceAction::Return:
            return;
        }
    }
}

void NumMain::packdata(int datafile) {
    if (refusewrite(console_, block_.access)) return;
    // Declared outside the inner block because it outlives the panel: the panel's end restores the
    // screen first, and then the message on rows 22 to 24 reads the result.
    PackResult result;
    {
        ProgressPanel panel(console_, datafile == datafilenumber(DataFile::HebrewGreek) ? "Packing the Hebrew/Greek data file."
                                                    : "     Packing the Enochian data file.     ");
        result = packdatafile(block_.settings, datafile, panel);
        if (result.ok) CENTERTEXT(console_, 14, "File packed. Special indexes deleted.");
        console_.refresh();  // the panel as the pack left it, before its restore
    }
    // The second line is left out while the pack is pending, since the data file then cannot be
    // said to be unchanged. A pending pack is taken up by finishinterruptedpack at a later start.
    if (!result.ok)
        message("Pack stopped: " + result.error, result.pending ? "" : "The data file is as it was before the pack.", 3);
}

void NumMain::packcomments() {
    // The data files are reached as for every other use: a missing one
    // holds the pack at the disk prompt.
    if (refusewrite(console_, block_.access)) return;
    // Both data files are asked for, not only the comment file, because the words of both point
    // into the comments and those pointers are checked during the pack.
    for (int d = 1; d <= 2; ++d)
        insertdisk(console_, block_.settings.datadrive, block_.settings.datapath, std::string(datafilename(d)));
    PackResult result;
    {
        ProgressPanel panel(console_, "Re-packing the comment file.");
        result = packcommentfile(block_.settings, panel);
        if (result.ok) console_.printat(14, 30, "File packed.");
        console_.refresh();
    }
    // Repaired pointers are reported only after a successful pack; a failed one shows its error
    // alone. A pack with nothing repaired ends without a further message.
    if (!result.ok) {
        message("Pack stopped: " + result.error, result.pending ? "" : "The comment and data files are as they were.",
                3);
    } else if (result.repaired > 0) {
        message(std::to_string(result.repaired) + " word(s) pointed past the end of comment.dat;",
                "they keep the comment lines that exist.", 3);
    }
}

void NumMain::sortcommand(char option) {
    if (refusewrite(console_, block_.access)) return;
    insertdisk(console_, block_.settings.programdrive, programfolder(), std::string(SortProgramName));
    // The option travels in a file in the data directory, not in the handed-over bytes, which are
    // empty below. It must be written before the sort program starts, and a failed write ends the
    // program instead of starting a sort without its option.
    if (!writesortoptions(block_.settings, option))
        console_.fatal("Cannot write " + block_.settings.dataname(SortOptionsFileName) + " for the index rebuild.");
    // The files are closed here because startprogram does not come back to do it.
    block_.cursor.closeall();
    console_.startprogram(block_.settings.programname(SortProgramName), {});
}

}  // namespace numerika
