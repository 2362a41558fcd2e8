// The rows of numprint's menus, each with what it does, in the table form
// nummain's menus use: the windows' lines are made from these tables and a
// choice is turned into its action through the same table.
#pragma once

#include <optional>
#include <string_view>

#include "platform/PrinterPorts.h"
#include "shared/menus.h"

namespace numerika {

// A standard key prints the standard index of that number; its header name
// is what the page header says it is indexed on.
enum class KeyAction { Standard, Special, Return };
struct KeyRow {
    std::string_view text;
    std::string_view header;
    KeyAction action;
    int index = 0;  // of Standard
};
inline constexpr KeyRow KeyMenuRows[] = {
    {"1.  Hebrew / Greek Words", "Hebrew / Greek Words", KeyAction::Standard, 1},
    {"2.    Hebrew / Greek Normal Values", "Hebrew / Greek Normal Values", KeyAction::Standard, 2},
    {"3.    Hebrew with Final Values", "Hebrew with Final Values", KeyAction::Standard, 3},
    {"4.  Enochian Words", "Enochian Words", KeyAction::Standard, 4},
    {"5.    Enochian Aurum Solis Values", "Enochian Aurum Solis Values", KeyAction::Standard, 5},
    {"6.    Enochian Octal Values", "Enochian Octal Values", KeyAction::Standard, 6},
    {"7.    Enochian Greek Equivalent Values", "Enochian Greek Equivalent Values", KeyAction::Standard, 7},
    {"8.    Enochian - Hebrew Equivalent Values", "Enochian Hebrew Sound Equiv.", KeyAction::Standard, 8},
    {"9.    Enochian Meanings", "Enochian Meanings", KeyAction::Standard, 9},
    {"A.  Use Special Index", "Special Index", KeyAction::Special},
    {"B.  Return to Main Program", "", KeyAction::Return},
};

enum class PrintFormat { None, Compact, Medium, Long };
struct FormatRow {
    std::string_view text;
    PrintFormat format;
    std::string_view heading;  // over the limits and the title
};
inline constexpr FormatRow FormatMenuRows[] = {
    {"Compact printout", PrintFormat::Compact, " Short printout format. "},
    {"Medium printout ", PrintFormat::Medium, " Medium printout format. "},
    {"Long printout   ", PrintFormat::Long, " Long printout format. "},
};

// A port is opened at once and said to be routed; a disk file is named
// first and made only at Proceed.
enum class DeviceAction { Port, DiskFile, Cancel };
struct DeviceRow {
    std::string_view text;
    DeviceAction action;
    Port port = Port::LPT1;    // of Port
    std::string_view routing = {};  // of Port
};
inline constexpr DeviceRow DeviceMenuRows[] = {
    {"1. LPT1: -- Printer #1", DeviceAction::Port, Port::LPT1, " Routing printout to LPT1: "},
    {"2. LPT2: -- Printer #2", DeviceAction::Port, Port::LPT2, " Routing printout to LPT2: "},
    {"3. COM1: -- Serial port #1", DeviceAction::Port, Port::COM1, " Routing printout to COM1: "},
    {"4. COM2: -- Serial port #2", DeviceAction::Port, Port::COM2, " Routing printout to COM2: "},
    {"5. Disk file", DeviceAction::DiskFile},
    {"6. Cancel printout", DeviceAction::Cancel},
};

// True for the row that goes on to print.
inline constexpr MenuRow<bool> ConfirmMenuRows[] = {
    {"Proceed with printout          ", true},
    {"Cancel printout, return to menu", false},
};

}  // namespace numerika
