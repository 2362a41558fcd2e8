// SearchScreens: the Search screen of nummain. The Search menu with its
// twelve items, the word, value and meaning prompts, the key search through
// a standard index and the record display of what it found.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "main/recorddisplay.h"
#include "shared/SharedBlock.h"
#include "platform/Console.h"

namespace numerika {

// A typed value key: a whole number in -32768..32767, blanks around it
// allowed, an optional sign; nothing for anything else.
std::optional<std::int16_t> parsevaluekey(std::string_view text);

class SearchScreens {
public:
    // The console and the block outlive the screens.
    SearchScreens(Console& console, SharedBlock& block);

    // Runs the Search screen until "C. Return to Main Menu", which closes
    // all files. Escape shows the menu again, on the item chosen last.
    void searchmenu();

    // Items A and B of the menu, run with data file 2 open. loadspecialindex
    // sets cursor.found to -1 when it has loaded an index; the record
    // display then runs once on it. Unset, the items do nothing.
    struct SpecialIndexScreens {
        std::function<void()> buildspecialindex;
        std::function<void()> loadspecialindex;
    };
    void setspecialindexscreens(SpecialIndexScreens screens) { special_ = std::move(screens); }

    RecordDisplay& display() { return display_; }

private:
    // One pass of the menu; false after item C.
    bool searchpass();
    // Items 1 to 9: the prompt, the search and the record display, again
    // for as long as the record menu answers "Find".
    void keysearch(int item);
    // Reads a text key of 30 characters (cut or blank-padded).
    // filter: the typed characters' filter (a word's), or none.
    std::string asktext(std::string_view prompt, const CharFilter& filter = {});
    // Reads a value key, asking again until it is a whole 16-bit number.
    std::int16_t askvalue();
    // Two lines on rows 22 and 23 and a wait for any key.
    void tellandwait(const std::string& line);

    Console& console_;
    SharedBlock& block_;
    RecordDisplay display_;
    SpecialIndexScreens special_;
};

}  // namespace numerika
