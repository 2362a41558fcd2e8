// The operations of the fault sweeps (see operations.h).
#include "hardening/operations.h"

#include <fstream>

#include "main/NumMain.h"
#include "main/recorddisplay.h"
#include "main/search/KeySearch.h"
#include "main/shared/SharedBlock.h"
#include "records/IndexCursor.h"
#include "sort/NumSort.h"

namespace numerika::hardening {

namespace {

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string bottomrows(ScriptedConsole& c) { return c.row(22) + " | " + c.row(23) + " | " + c.row(24); }

}  // namespace

Attempt recordoperation(const Settings& settings, int datafile, std::string_view word,
                        const std::function<void(ScriptedConsole&)>& keys, std::initializer_list<int> exits) {
    Attempt a;
    ScriptedConsole console;
    SharedBlock block;
    block.settings = settings;
    setupdefinitions(block);
    for (auto& line : block.ScreenLines) line = std::string(80, '\xB0');
    IndexCursor& cur = block.cursor;
    if (opendatafile(console, settings, cur, datafile) != FileStatus::Ok ||
        openindexfile(console, settings, cur, datafile == 1 ? 1 : 4) != FileStatus::Ok) {
        a.shown = "the data file or its index cannot be opened";
        return a;
    }
    setentrycount(cur, EntryCountRule::IndexEntries);
    int position = 0;
    for (int p = 1; p <= cur.count && position == 0; ++p)
        if (positionedread(cur, p) == FileStatus::Ok && cur.record.wordtext() == word) position = p;
    if (position == 0) {
        a.shown = "the word is not in the index";
        return a;
    }
    cur.position = static_cast<std::int16_t>(position);
    RecordDisplay display(console, block);
    display.showrecord();
    keys(console);
    console.check([&](ScriptedConsole& c) { a.shown = bottomrows(c); });
    for (const int k : exits) console.key(k);
    try {
        display.recordmenu();
    } catch (const ScriptExhausted& e) {
        a.shown += std::string(" | the program asked for more keys: ") + e.what();
        return a;
    }
    a.told = contains(a.shown, "could not") || contains(a.shown, "Cannot") || contains(a.shown, "Damaged");
    a.claimed = contains(a.shown, "modified") || contains(a.shown, "* Record deleted") ||
                contains(a.shown, "* Record recovered");
    return a;
}

Attempt maintenanceitem(char item) {
    Attempt a;
    ScriptedConsole console;
    NumMain program(console);
    try {
        program.startup();
        console.key('F').key(item).check([&](ScriptedConsole& c) { a.shown = bottomrows(c); }).key('0');
        program.mainmenupass();
    } catch (const FatalExit& e) {
        a.told = true;
        a.shown = e.what();
        return a;
    } catch (const ScriptExhausted& e) {
        a.shown += std::string(" | the program asked for more keys: ") + e.what();
        return a;
    }
    // A pack that goes through says so on its panel, which is put back at
    // once; a pack that stops says why on rows 22-23 and waits.
    a.told = contains(a.shown, "Pack stopped");
    a.deferred = contains(a.shown, "next start");
    a.claimed = !a.told;
    return a;
}

Attempt numsortrun(const Settings& settings, char option) {
    std::ofstream(settings.programname("sortopts.dat"), std::ios::binary) << option << "\r\n";
    Attempt a;
    ScriptedConsole console;
    NumSort program(console);
    try {
        program.run();
        a.shown = "numsort returned";
    } catch (const ProgramSwitch& p) {
        a.claimed = p.program.ends_with("nummain");
        a.shown = console.row(22) + " | " + console.row(23) + " | then " + p.program;
    } catch (const FatalExit& e) {
        a.told = true;
        a.shown = e.what();
    } catch (const ScriptExhausted& e) {
        a.shown = std::string("numsort asked for keys: ") + e.what();
    }
    return a;
}

std::string nummainstart() {
    ScriptedConsole console;
    NumMain program(console);
    try {
        program.startup();
    } catch (const FatalExit& e) {
        return e.what();
    }
    return "";
}

}  // namespace numerika::hardening
