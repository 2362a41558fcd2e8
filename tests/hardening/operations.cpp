// The operations of the fault sweeps (see operations.h).
#include "hardening/operations.h"

#include <fstream>

#include "main/NumMain.h"
#include "main/recorddisplay.h"
#include "search/KeySearch.h"
#include "shared/SharedBlock.h"
#include "main/termindex.h"
#include "platform/Keys.h"
#include "print/NumPrint.h"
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
    std::ofstream(settings.dataname("sortopts.dat"), std::ios::binary) << option << "\r\n";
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

Attempt savespecialindex(const Settings& settings, const std::string& name) {
    Attempt a;
    ScriptedConsole console;
    SharedBlock block;
    block.settings = settings;
    setupdefinitions(block);
    for (auto& line : block.ScreenLines) line = std::string(80, '\xB0');
    SearchScreens screens(console, block);
    connectspecialindexes(screens, console, block);
    console.key('H').key('2').type("FATHER,KING").key(key::Enter);
    // Where the scan ends: the record display of "temp.idx", or the report
    // that it could not be written, with its wait for a key.
    console.check([&](ScriptedConsole& c) {
        a.shown = bottomrows(c);
        if (contains(a.shown, "cannot be") || contains(a.shown, "Cannot write")) {
            a.told = true;
            c.key(key::Enter).key('R');
            return;
        }
        c.key('X').key('Y').type(name).key(key::Enter);
        c.check([&](ScriptedConsole& c2) {
            // The erase question, if the name is taken, and then the save.
            if (contains(c2.row(23), "Erase it?")) c2.type("y").key(key::Enter);
            c2.check([&](ScriptedConsole& c3) {
                a.shown += " / " + bottomrows(c3);
                a.told = contains(a.shown, "could not be saved");
                a.claimed = !a.told;
                c3.key('R');
            });
        });
    });
    try {
        buildspecialindex(console, block, screens.display());
    } catch (const ScriptExhausted& e) {
        a.claimed = false;
        a.shown += std::string(" | the program asked for more keys: ") + e.what();
    }
    return a;
}

Attempt printtodisk() {
    Attempt a;
    ScriptedConsole console;
    // Key menu item 1, the long format, limits A to Z, the title as it is,
    // the disk file under its default name, Proceed.
    console.key('1').key('L').type("A").key(key::Enter).type("Z").key(key::Enter);
    console.key(key::Enter).key('5').key(key::Enter).key('P');
    // The listing polls the keyboard for Escape as it goes, and the notice
    // of a loss waits two seconds: a watcher looks at row 22 at every poll
    // (an empty mouse motion lets each poll pass) until the listing and
    // any notice are over, then leaves for nummain.
    std::function<void(ScriptedConsole&)> watch = [&](ScriptedConsole& c) {
        const std::string bottom = bottomrows(c);
        const bool listing = contains(bottom, "Printing page number");
        const bool notice = !listing && (contains(bottom, "could not") || contains(bottom, "not available") ||
                                         contains(bottom, "Cannot"));
        if (notice) a.shown += bottom + " / ";
        if (listing || notice) {
            c.motion(0, 0).check(watch);
        } else {
            c.key('B');
        }
    };
    console.check(watch);
    try {
        NumPrint program(console);
        program.run();
    } catch (const ProgramSwitch& p) {
        a.told = contains(a.shown, "could not be delivered");
        a.claimed = !a.told && p.program.ends_with("nummain");
        return a;
    } catch (const std::exception& e) {
        a.shown += std::string(" | ") + e.what();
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
