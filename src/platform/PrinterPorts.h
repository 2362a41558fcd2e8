// The printout's output devices on this platform: the printer ports LPT1
// and LPT2, the serial ports COM1 and COM2, and disk files. The device
// table is a parameter so that tests can point a port at a pipe, a
// pseudo-terminal or a file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/OutputSink.h"

namespace numerika {

enum class Port { LPT1, LPT2, COM1, COM2 };

struct PortDevices {
    // LPT1 goes to the default print queue through this command when it is
    // installed (a bare name is looked up on PATH; empty: no queue). It is
    // started directly, without a shell, with the printout on its standard
    // input.
    std::string lpcommand = "lp";
    // Otherwise, and for LPT2, the first of these device files that opens.
    std::vector<std::string> lpt1 = {"/dev/usb/lp0", "/dev/lp0"};
    std::vector<std::string> lpt2 = {"/dev/usb/lp1", "/dev/lp1"};
    // Serial lines, set to 9600 baud, 8 data bits, no parity, 1 stop bit,
    // raw, when they are terminals.
    std::string com1 = "/dev/ttyS0";
    std::string com2 = "/dev/ttyS1";
};

// The port opened for output, or nothing when it is not available (no
// queue and no device that opens for writing without waiting).
std::unique_ptr<OutputSink> openport(Port port, const PortDevices& devices = {});

// True when path could be created or written as a disk file: an existing
// ordinary file that we may write, or a new name in a directory where we may
// create one. Nothing is created, emptied or changed.
bool canwritefile(const std::string& path);

// Creates path or empties it and opens it for the printout. Only ordinary
// files are written: a name of a device, pipe or directory gives nothing.
std::unique_ptr<OutputSink> createoutputfile(const std::string& path);

// True when both names lead to the same file: the same existing file (links
// followed), or, for a name that does not exist yet, the same name in the
// same directory. The comparison of names is ASCII case-insensitive when
// caseless is set.
bool samefile(const std::string& a, const std::string& b, bool caseless = false);

// The absolute path of the directory that holds path, links resolved ("" when
// it does not exist).
std::string resolveddirectory(const std::string& path);

}  // namespace numerika
