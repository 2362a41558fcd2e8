// numprint, the printout program: a loop of dialogs (key, format, limits,
// title, device, confirmation) around the listing, started by nummain with
// the SharedBlock and ending by starting nummain again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shared/SharedBlock.h"
#include "platform/Console.h"
#include "platform/OutputSink.h"
#include "platform/PrinterPorts.h"
#include "print/Listing.h"
#include "print/PrintJob.h"
#include "records/CommentFile.h"
#include "toolkit/editline.h"

namespace numerika {

class NumPrint {
public:
    // The console outlives the program. devices maps the ports to this
    // machine's devices (tests point them at pipes and files).
    // writerlock: take (or adopt) the data base's writer lock, as the
    // terminal program does, to know whether a printout may be written
    // into the data directory.
    explicit NumPrint(Console& console, PortDevices devices = {}, bool writerlock = false);

    // Runs the loop until "Return to Main Program", then starts nummain in
    // its place (startprogram does not come back). Returns at once when the
    // user left at the read-only question.
    void run();

    // The steps of one pass.
    void drawbackdrop();
    // Shows the key menu until an item is chosen and opens its files.
    // NotOpened: the pass ends there (nothing chosen from the special
    // indexes, or a file that could not be opened, already reported).
    enum class KeyOutcome { Opened, NotOpened, Return };
    KeyOutcome choosekey();
    // Format, limits, range and title; false when a damaged file (already
    // reported) ends the pass before the device menu.
    bool choosecontents();
    void chooseoutput();

    const PrintJob& job() const { return job_; }
    const SharedBlock& block() const { return block_; }

private:
    // Disk files are made at "Proceed", ports at the device menu.
    struct OutputChoice {
        std::unique_ptr<OutputSink> sink;
        std::optional<std::string> diskfile;
    };

    void startup();
    void definemenus();
    bool openstandard(int number);
    bool openspecial();
    // The range of the limits in the open index; false after a reported
    // read error.
    bool findrange();
    void readlimits();
    void editfield(int row, const std::string& prompt, std::string& field, const FieldInput& input = {});
    // Runs the device menu until a device is ready or the printout dropped.
    bool pickdevice(OutputChoice& out);
    bool opendiskfile(OutputChoice& out);
    void printlisting(OutputChoice& out);
    void closeall();
    // A message on row 25, column 1, typed-ahead keys dropped.
    void deviceproblem(const std::string& text);
    // A message on rows 22..24 for two seconds.
    void notice(const std::string& text);

    Console& console_;
    PortDevices devices_;
    bool writerlock_ = false;
    bool leave_ = false;
    WriterLock lock_;
    SharedBlock block_;
    MenuWindow keymenu_;
    MenuWindow formatmenu_;
    MenuWindow devicemenu_;
    MenuWindow confirmmenu_;
    PrintJob job_;
    CommentFile comments_;
    std::string printed_;  // where the last printout to a file went, shown on the next key menu
};

}  // namespace numerika
