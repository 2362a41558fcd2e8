// numsort, the index-rebuild program: reads its option from "sortopts.dat",
// rebuilds the standard indexes it asks for on one fixed progress screen,
// shows the elapsed time and starts the main program again.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Console.h"
#include "platform/WriterLock.h"
#include "records/Settings.h"
#include "records/IndexPasses.h"
#include "records/IndexRebuild.h"

namespace numerika {

class NumSort {
public:
    // The console outlives the program object.
    // writerlock: rebuild only while holding (or adopting) the data base's
    // writer lock, as the terminal program does.
    explicit NumSort(Console& console, bool writerlock = false) : console_(console), writerlock_(writerlock) {}

    // The whole run; it ends by starting "nummain" (or "numerika" after an
    // invalid option), or through console.fatal on a file error, so it
    // does not return.
    void run();

    // The operations of a run, in the order run() calls them.
    void drawscreen();
    void readsettings();             // fatal when the settings cannot be read
    std::string readoption();        // fatal when "sortopts.dat" cannot be read
    void rebuildhebrewgreek();       // passes 1 to 3
    void rebuildenochian();          // passes 4 to 9
    void checkindexes();             // rebuilds a group whose word index is out of step

    const Settings& settings() const { return settings_; }

private:
    void rebuild(IndexGroup group);
    void showpass(const IndexPass& pass, PassStep step, std::int64_t taken);
    void show(const PassMessage& message, const std::string& prefix = {});
    void clearrows(int first, int last);
    void refused(const std::string& message);
    void waitfromstart(std::int64_t t0, double seconds);

    Console& console_;
    bool writerlock_ = false;
    WriterLock lock_;
    Settings settings_;
};

}  // namespace numerika
