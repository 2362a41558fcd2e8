// Runs the programs one after another in this process, as the real
// hand-over does: nummain, then whichever program it starts (numprint,
// numsort) with the block it hands over, then nummain again; a confirmed
// exit starts a fresh nummain. Goes on until the driver's events are spent,
// checking the files at every change of program and each index rebuild
// against a reference sort.
#pragma once

#include <string>
#include <vector>

#include "FileConsistency.h"
#include "RandomDriver.h"
#include "platform/PrinterPorts.h"
#include "platform/ScriptedConsole.h"
#include "records/Settings.h"

namespace numerika::load {

struct ChainReport {
    long nummain = 0, numprint = 0, numsort = 0;  // starts of each program
    long exits = 0;                               // exits confirmed with Y
    long checks = 0;                              // file checks made
    std::vector<std::string> problems;            // each with the events that led to it
};

class ProgramChain {
public:
    // Everything passed in outlives the chain.
    ProgramChain(ScriptedConsole& console, RandomDriver& driver, const Settings& settings, PortDevices devices)
        : console_(console), driver_(driver), settings_(settings), devices_(std::move(devices)) {}

    void run();
    const ChainReport& report() const { return report_; }

private:
    void runone(const std::string& program);
    void aftersort();
    void checkfilesnow(const std::string& when);
    void problem(const std::string& text);

    ScriptedConsole& console_;
    RandomDriver& driver_;
    const Settings& settings_;
    PortDevices devices_;
    ChainReport report_;
    std::string next_ = "nummain";
    std::optional<std::vector<std::uint8_t>> handed_;
};

}  // namespace numerika::load
