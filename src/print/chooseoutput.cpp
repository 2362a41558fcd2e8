// The output device, the confirmation and the listing itself. A disk file
// is created (or emptied) only once "Proceed with printout" is chosen, so
// that cancelling never costs an older file.
#include "print/NumPrint.h"

#include "print/OpenFilesSource.h"
#include "print/printmenus.h"
#include "records/OwnFiles.h"
#include "records/FileNames.h"
#include "records/WordRecord.h"
#include "toolkit/colours.h"
#include "toolkit/editline.h"

namespace numerika {

namespace {

constexpr std::size_t NameWidth = 74;

}  // namespace

void NumPrint::chooseoutput() {
    for (;;) {
        OutputChoice out;
        if (!pickdevice(out)) return;
        showwindow(console_, confirmmenu_, block_.MousePresent);
        restorewindow(console_, confirmmenu_);
        if (!chosenaction(ConfirmMenuRows, confirmmenu_.winspec.choice).value_or(false))
            return;  // a port opened is closed unused
        if (out.diskfile && !opendiskfile(out)) continue;
        if (job_.format == PrintFormat::None) return;  // the file stays empty
        console_.printat(9, 3, " Press <ESC> key to cancel printout. ");
        printlisting(out);
        return;
    }
}

bool NumPrint::pickdevice(OutputChoice& out) {
    for (;;) {
        showwindow(console_, devicemenu_, block_.MousePresent);
        restorewindow(console_, devicemenu_);
        setcolour(console_, MessageColours);
        const DeviceRow* row = chosenrow(DeviceMenuRows, devicemenu_.winspec.choice);
        if (!row || row->action == DeviceAction::Cancel) return false;  // Escape too
        if (row->action == DeviceAction::Port) {
            console_.printat(5, 3, row->routing);
            out.sink = openport(row->port, devices_);
            if (out.sink) return true;
            deviceproblem("Device not available.");
        } else {
            // The default goes to the data directory; a directory too long for
            // the field is left out rather than cut into another name.
            std::string name = block_.settings.dataname(PrintoutFileName);
            if (name.size() > NameWidth) name = PrintoutFileName;
            name.resize(NameWidth, ' ');
            console_.printat(5, 3, " Enter name for output file. ");
            console_.locate(6, 3);
            int exitcode = 0;
            EDITLINE(console_, name, exitcode);
            name = std::string(trimright(name));
            if (isownfile(name, block_.settings)) {
                deviceproblem("Refused: " + name.substr(0, 40) + " is one of the data base's own files.");
            } else if (block_.access.readonly && indatadirectory(name, block_.settings)) {
                // A read-only window writes nothing into the data base.
                refusewrite(console_, block_.access);
            } else if (canwritefile(name)) {
                out.diskfile = name;
                return true;
            } else {
                deviceproblem("Device not available.");
            }
        }
    }
}

bool NumPrint::opendiskfile(OutputChoice& out) {
    out.sink = createoutputfile(*out.diskfile);
    if (out.sink) return true;
    deviceproblem("Device not available.");
    return false;
}

void NumPrint::printlisting(OutputChoice& out) {
    OpenFilesSource source(block_.cursor, comments_);
    Listing listing(console_, job_, block_.cursor.indexnumber, source, *out.sink);
    const ListingResult result = listing.run();
    // A cancelled printout leaves what the device has not taken yet.
    if (result.end != ListingEnd::Completed) out.sink->discard();
    const bool delivered = out.sink->finish();
    if (result.end == ListingEnd::ReadFailed)
        notice(std::string(statusmessage(result.status)));
    else if (result.end == ListingEnd::WriteFailed || !delivered)
        notice("The printout could not be delivered in full.");
    else if (out.diskfile)
        printed_ = std::to_string(result.records) + (result.records == 1 ? " record" : " records") + " written to " +
                   *out.diskfile + (result.end == ListingEnd::Cancelled ? " (cancelled)." : ".");
}

}  // namespace numerika
