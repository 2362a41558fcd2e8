// NumMain: the main program. Start-up (letter tables, random seed, mouse,
// settings, background screen, window definitions), the main menu loop and
// its activities: search, analyse and add, printouts, file maintenance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "main/searchmenu.h"
#include "shared/SharedBlock.h"
#include "platform/Console.h"
#include "platform/WriterLock.h"
#include "toolkit/random.h"

namespace numerika {

inline constexpr std::string_view PrintProgramName = "numprint";
inline constexpr std::string_view SortProgramName = "numsort";

class NumMain {
public:
    // The console outlives the program.
    // writerlock: take the data base's writer lock at start-up (the
    // terminal program does; screen tests set block().access instead).
    explicit NumMain(Console& console, bool writerlock = false);

    // Start-up, then the main menu until the user confirms the exit (or a
    // printout or sort hands over to another program, which does not return).
    // Returns at once when the user leaves at the read-only question.
    void run();

    // The steps of run(), for the screens' tests.
    // Sets the whole block afresh (keeping the menus' last choices when a
    // valid block was handed over) and finishes a pack that was cut off.
    // A missing settings or screen file ends the program with a message.
    // False when the user leaves at the read-only question.
    bool startup();
    // One pass of the main menu loop; false once the exit is confirmed.
    bool mainmenupass();

    // The activities.
    void analyseandadd();
    void maintenance();

    // The two record-count lines of the main menu for these counts: line 2
    // padded or cut to the length of line 1.
    // A file that could not be opened has no count: its line says so.
    static std::pair<std::string, std::string> countlines(std::optional<std::int64_t> hebrewgreek,
                                                          std::optional<std::int64_t> enochian);

    SharedBlock& block() { return block_; }

private:
    // Start-up pieces.
    void readscreenfile();
    void finishinterruptedpack();

    // Main menu pieces.
    // The record count of a data file; warned is set when a message was shown.
    std::optional<std::int64_t> countrecords(int datafile, bool& warned);
    void searchdatabase();
    // Hands over to numprint; does not come back.
    void printouts();
    bool confirmexit();

    // Analyse and add pieces.
    void showlanguage();
    void showletterhelp();
    // The word field of the screen: native letters go in as their
    // transliteration, and the values and the counted units follow each key.
    std::string typeword();
    // Asks for the meaning, location and comments and appends the word;
    // where it went ("Saved as record N of <file>."), or "" when not saved.
    std::string savework();

    // Maintenance pieces.
    void packdata(int datafile);
    void packcomments();
    // Hands over to numsort; does not come back.
    void sortcommand(char option);

    // The directory in which a program file is looked for: ProgramPath, or
    // beside the running program when ProgramPath is empty.
    std::string programfolder() const;
    // A message on rows 22-24 that stays for the given seconds.
    void message(const std::string& line1, const std::string& line2 = "", int seconds = 2);

    Console& console_;
    bool writerlock_ = false;
    WriterLock lock_;
    SharedBlock block_;
    RandomState random_;
    SearchScreens search_{console_, block_};  // works on block_, so it comes after it
};

}  // namespace numerika
