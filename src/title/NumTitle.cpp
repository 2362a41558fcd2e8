// The title program's steps.
#include "title/NumTitle.h"

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/WriteAccess.h"
#include "workspace/NewDataBase.h"
#include "workspace/Workspace.h"
#include "title/TitleText.h"
#include "toolkit/drawing.h"
#include "toolkit/keynow.h"
#include "toolkit/window.h"

namespace numerika {

namespace {

// Mode 0 (show and return), double edge, every colour 7 on 1, at a corner.
WindowSpec boxat(int top, int left) {
    WindowSpec w;
    w.mode = 0;
    w.edge = 2;
    w.top = static_cast<std::int16_t>(top);
    w.left = static_cast<std::int16_t>(left);
    setwindowcolours(w, {MessageColours, MessageColours, MessageColours, MessageColours, MessageColours});
    return w;
}

}  // namespace

void NumTitle::run() {
    // This has to come first: it may create the settings file or change the current directory, and
    // the steps after it work on the data base it leaves in place.
    if (!ensuredatabase()) return;
    readsettings();
    if (places_.writerlock && !takewriteaccess(console_, settings_, lock_)) return;
    seed();
    std::vector<std::string> lines = readscreenfile();
    shuffle(lines);
    drawbackground(lines);
    // Set only when ensuredatabase has just made a data base here. It is printed after the
    // background, which writes whole rows and could cover it.
    if (!note_.empty()) {
        console_.color(14, 1);
        CENTERTEXT(console_, 24, note_);
    }
    showtitlebox();
    pausebriefly();
    showcreditsbox();
    pausebriefly();
    console_.startprogram(settings_.programname("nummain"), {});
}

bool NumTitle::ensuredatabase() {
    // The settings file alone decides whether there is a data base here. Data files without it
    // still lead to the question, and keptdata then selects the note that tells the user to
    // rebuild their indexes.
    if (fileexists(std::string(SettingsFileName))) return true;
    if (!askyesno("No Numerika data base in " + places_.here + ".", "Create a new one here? (Y/N) "))
        return usedefaultdatabase();
    const NewDataBase made = setupnewdatabase(places_.programdir, places_.here);
    if (!made.made) console_.fatal("numerika: no data base here, and setting one up failed: " + made.error + ".");
    note_ = made.keptdata ? "New settings made here; rebuild the indexes of the data files found."
                          : "A new, empty data base has been set up in this directory.";
    return true;
}

bool NumTitle::usedefaultdatabase() {
    const std::string& dir = places_.defaultdatabase;
    // Nothing more is asked when the user named the directory, when there is no default, or when
    // the default is the directory just declined. The comparison with here is plain text, so both
    // must be spelled the same way, the closing '/' included.
    if (places_.named || dir.empty() || dir == places_.here) return false;
    const bool exists = fileexists(dir + std::string(SettingsFileName));
    if (!askyesno("Use the default data base " + dir + " instead?",
                  exists ? "(Y/N) " : "It is made with the sample words on first use. (Y/N) "))
        return false;
    // Only the settings file was looked for, so the directory itself may be missing too; it is
    // made before the change into it.
    if (!exists) {
        const WorkspaceReport made = makeworkspace(dir, places_.programdir);
        if (!made.made) console_.fatal("numerika: the default data base cannot be made: " + made.message);
    }
    std::string why;
    // The later steps are given no directory, so the run must not go on unless this change
    // succeeds. places_.here follows only after it, which keeps it equal to the directory in use.
    if (!changedirectory(dir, why)) console_.fatal("numerika: cannot use " + dir + ": " + why + ".");
    places_.here = dir;
    return true;
}

bool NumTitle::askyesno(const std::string& line1, const std::string& line2) {
    console_.color(7, 1);
    for (int row = 1; row <= ScreenRows; ++row) console_.printat(row, 1, std::string(ScreenCols, ' '));
    // A long directory name runs on over the next rows.
    int row = 10;
    // Cuts line1 into pieces of 76 characters, one to a row: 200 characters fill rows 10 to 12
    // with 76, 76 and 48, and the question goes to row 14. Rows 10 to 19 hold at most 760
    // characters; the rest is not shown, and the question is never lower than row 21.
    for (std::size_t at = 0; at < line1.size() && row < 20; at += 76) console_.printat(row++, 3, line1.substr(at, 76));
    console_.printat(row + 1, 3, line2.substr(0, 76));
    console_.refresh();
    for (;;) {
        const int key = console_.waitkey();
        if (key == 'Y' || key == 'y') return true;
        if (key == 'N' || key == 'n' || key == 27) return false;
        console_.tone(999, 2);
    }
}

void NumTitle::readsettings() {
    // The qualifier is needed: without it the name would find this member function and not the
    // free function that reads the file.
    SettingsRead read = numerika::readsettings();
    if (!read.settings) console_.fatal("numerika: " + read.error);
    settings_ = *read.settings;
}

void NumTitle::seed() {
    std::string fromclock;  // empty: RANDSEED seeds from the clock
    RANDSEED(console_, random_, fromclock);
}

std::vector<std::string> NumTitle::readscreenfile() {
    const ScreenFileRead read = numerika::readscreenfile();
    if (!read.lines) console_.fatal("numerika: " + read.error + ".");
    return std::vector<std::string>(read.lines->begin(), read.lines->end());
}

// Swaps two randomly drawn lines, ScreenFileLines times over, so no line is lost or doubled and
// only their order changes. i and j may be equal, and that swap then changes nothing. The draws
// count from 1, hence the - 1 in the subscripts. lines must hold at least ScreenFileLines entries,
// and seed() must have run before.
void NumTitle::shuffle(std::vector<std::string>& lines) {
    for (int k = 0; k < ScreenFileLines; ++k) {
        const int i = RANDINT(random_, 1, ScreenFileLines);
        const int j = RANDINT(random_, 1, ScreenFileLines);
        std::swap(lines[static_cast<std::size_t>(i - 1)], lines[static_cast<std::size_t>(j - 1)]);
    }
}

// Each line's first 80 characters at its row; a shorter line is filled out
// with blanks so nothing of an earlier screen shows beside it.
void NumTitle::drawbackground(const std::vector<std::string>& lines) {
    setcolour(console_, BackgroundColours);
    for (int r = 1; r <= ScreenFileLines; ++r) {
        std::string line = lines[static_cast<std::size_t>(r - 1)].substr(0, ScreenCols);
        line.resize(ScreenCols, ' ');
        console_.printat(r, 1, line);
    }
}

void NumTitle::showtitlebox() {
    WindowSpec winspec = boxat(5, 10);
    std::vector<std::string> lines = titlelines();
    std::string saved;
    WINDOWS(console_, winspec, lines, "", "", 0, saved);
}

void NumTitle::showcreditsbox() {
    // The title box starts at row 5, column 10, and its ten lines of 46 characters reach at least
    // row 14 and column 55. This box therefore overlaps its lower right corner and has to be drawn
    // after it.
    WindowSpec winspec = boxat(14, 45);
    std::vector<std::string> lines = creditlines();
    std::string saved;
    WINDOWS(console_, winspec, lines, "", "", 0, saved);
}

// Two seconds; a key ends them early and is taken, so it neither cuts the
// next box short nor reaches the main program's menu.
void NumTitle::pausebriefly() {
    console_.refresh();
    console_.pause(2);
    KEYNOW(console_);
}

}  // namespace numerika
