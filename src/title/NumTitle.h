// numerika, the title program: the background picture of the screen file
// with its lines shuffled, the title box and the credits box for two
// seconds each, then the main program. In a directory without settings it
// first asks to set up a new, empty data base there (or to use the default
// data base), and before anything of the data base is read it takes the
// writer lock.
#pragma once

#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/WriterLock.h"
#include "records/ScreenFile.h"
#include "records/Settings.h"
#include "toolkit/random.h"

namespace numerika {

struct TitlePlaces {
    std::string programdir;       // the shipped files (screen file, word list), ending in '/'
    std::string here;             // the current directory, shown as the data drive
    bool named = false;           // the user named the directory (-C): no default data base is offered
    std::string defaultdatabase;  // offered when the user declines a new one here ("" none), ending in '/'
    bool writerlock = false;      // take the data base's writer lock (the terminal program does)
};

class NumTitle {
public:
    // The console outlives the program object.
    NumTitle(Console& console, TitlePlaces places) : console_(console), places_(std::move(places)) {}

    // The whole run: it ends by starting the main program, or through
    // console.fatal when the settings or the screen file cannot be read.
    // It returns only when the user declines every data base offered, or
    // leaves at the read-only question.
    void run();

    // The steps of a run, in the order run() takes them.
    // False when there is no data base to run on and the user made none.
    bool ensuredatabase();
    void readsettings();
    void seed();
    std::vector<std::string> readscreenfile();
    void shuffle(std::vector<std::string>& lines);
    void drawbackground(const std::vector<std::string>& lines);
    void showtitlebox();
    void showcreditsbox();

private:
    void pausebriefly();
    // A question on an empty screen, answered by Y or N (Escape: N).
    bool askyesno(const std::string& line1, const std::string& line2 = "");
    bool usedefaultdatabase();

    Console& console_;
    TitlePlaces places_;
    Settings settings_;
    WriterLock lock_;
    RandomState random_;
    std::string note_;  // what the new data base set-up has to say
};

}  // namespace numerika
