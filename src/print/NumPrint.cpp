// numprint's start, main loop and end, its menus, and the messages of its
// screens.
#include "print/NumPrint.h"

#include <utility>

#include "print/printmenus.h"

#include "shared/screenareas.h"
#include "platform/ProgramLocation.h"
#include "platform/TextFile.h"
#include "records/OpenForReading.h"
#include "records/ScreenFile.h"
#include "records/Settings.h"
#include "toolkit/colours.h"
#include "toolkit/mouse.h"

namespace numerika {

namespace {

// Carries numprint from construction to handing over to nummain. The constructor fills block_ from
// a handed-over block, the settings file and the mouse test, then builds the four menus that the
// dialog steps show later. run() repeats key, contents and output, and each step goes ahead only
// if the one before it succeeded. The steps share block_ with its index cursor, job_ and the
// comment file, so closeall() must release both files before another program takes over.
void place(WindowSpec& s, int top, int left) {
    s.mode = 2;
    s.edge = 2;
    s.top = static_cast<std::int16_t>(top);
    s.left = static_cast<std::int16_t>(left);
    setwindowcolours(s, MenuWindowColours);
}


}  // namespace

NumPrint::NumPrint(Console& console, PortDevices devices, bool writerlock)
    : console_(console), devices_(std::move(devices)), writerlock_(writerlock) {
    startup();
    definemenus();
}

void NumPrint::startup() {
    bool handed = false;
    // A block that fails to decode counts as none: handed stays false, and the program sets itself
    // up as if started on its own.
    if (auto bytes = console_.handedover()) {
        if (auto block = SharedBlock::decode(*bytes)) {
            block_ = std::move(*block);
            handed = true;
        }
    }
    int present = 0;
    MOUSINST(console_, present);
    block_.MousePresent = present;
    const SettingsRead read = readsettings();
    // The settings file wins over the handed block's copy. If it cannot be read, the handed copy
    // stays in use, and only a start with neither is fatal.
    if (read.settings) {
        block_.settings = *read.settings;
    } else if (!handed) {
        console_.fatal("numprint: cannot read the settings file " + std::string(SettingsFileName) + ": " +
                       read.error);
    }
    if (writerlock_) {
        const auto access = takewriteaccess(console_, block_.settings, lock_);
        // Without an access answer the constructor still completes, but leave_ makes run() return
        // before any screen is drawn.
        leave_ = !access;
        if (access) block_.access = *access;
    }
    // A printout reads words and their comment lines together: a
    // switch-over left half done is finished first, or nothing is read.
    if (!leave_)
        if (const ReadReadiness ready = openforreading(block_.settings, !block_.access.readonly); !ready.ready)
            console_.fatal("numprint: " + ready.refusal);
    if (!handed) {
        // Started on its own: a block of its own, so that nummain gets a
        // sound one at the end.
        setupdefinitions(block_);
        ScreenFileRead screen = readscreenfile();
        // The next line moves from screen.lines without another test, so it relies on fatal() not
        // coming back.
        if (!screen.lines) console_.fatal("numprint: " + screen.error + ".");
        block_.ScreenLines = std::move(*screen.lines);
    }
}

void NumPrint::definemenus() {
    place(keymenu_.winspec, 7, 20);
    keymenu_.title = " Key Printout On: ";
    keymenu_.footer = std::string(" <Character> ") + "\x18 \x19 \x11\xC4\xD9" + " or use mouse ";
    keymenu_.lines = menulines(KeyMenuRows);

    place(formatmenu_.winspec, 5, 3);
    formatmenu_.lines = menulines(FormatMenuRows);

    place(devicemenu_.winspec, 5, 3);
    devicemenu_.title = " Select output device: ";
    devicemenu_.lines = menulines(DeviceMenuRows);

    place(confirmmenu_.winspec, 5, 3);
    confirmmenu_.lines = menulines(ConfirmMenuRows);
}

void NumPrint::run() {
    if (leave_) return;
    for (;;) {
        drawbackdrop();
        if (!printed_.empty()) {
            // Starting at column 3, 76 characters end at column 78. Clearing the text afterwards
            // shows it for one pass only.
            console_.printat(24, 3, printed_.substr(0, 76));
            printed_.clear();
        }
        const KeyOutcome key = choosekey();
        if (key == KeyOutcome::Return) break;
        if (key == KeyOutcome::Opened && choosecontents()) chooseoutput();
    }
    closeall();
    console_.locate(1, 1);
    console_.startprogram(block_.settings.programname("nummain"), block_.encode());
}

void NumPrint::drawbackdrop() {
    drawbackground(console_, block_);
}

void NumPrint::closeall() {
    block_.cursor.closeall();
    comments_.close();
}

void NumPrint::deviceproblem(const std::string& text) {
    console_.printat(25, 1, text);
    // Keys typed before the message appeared would otherwise act on the menu that follows it.
    while (console_.keynow() != key::None) {
    }
}

void NumPrint::notice(const std::string& text) {
    clearbottom(console_);
    printwrapped(console_, 22, 3, text);
    console_.pause(2);
    clearbottom(console_);
}

}  // namespace numerika
