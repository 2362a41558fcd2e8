// numerika, the title program: the background picture of the screen file
// with its lines shuffled, the title box and the credits box for two
// seconds each, then the main program. In a directory without settings it
// first sets up a new, empty data base.
#pragma once

#include <string>
#include <vector>

#include "platform/Console.h"
#include "records/ScreenFile.h"
#include "records/Settings.h"
#include "toolkit/random.h"

namespace numerika {

struct TitlePlaces {
    std::string programdir;  // the programs and their shipped files, ending in '/'
    std::string here;        // the current directory, shown as the data drive
};

class NumTitle {
public:
    // The console outlives the program object.
    NumTitle(Console& console, TitlePlaces places) : console_(console), places_(std::move(places)) {}

    // The whole run: it ends by starting the main program, or through
    // console.fatal when the settings or the screen file cannot be read,
    // so it does not return.
    void run();

    // The steps of a run, in the order run() takes them.
    bool ensuredatabase();  // true when a new data base was set up
    void readsettings();
    void seed();
    std::vector<std::string> readscreenfile();
    void shuffle(std::vector<std::string>& lines);
    void drawbackground(const std::vector<std::string>& lines);
    void showtitlebox();
    void showcreditsbox();

private:
    void pausebriefly();

    Console& console_;
    TitlePlaces places_;
    Settings settings_;
    RandomState random_;
    std::string note_;  // what the new data base set-up has to say
};

}  // namespace numerika
