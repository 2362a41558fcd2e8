// Faults at the small writes that hand work on: "sortopts.dat" before
// numsort starts (a stale option must never be taken for the new one), and
// the files of a new data base, whose settings come last so that a set-up
// cut off anywhere is made again at the next start.
#include <filesystem>

#include "hardening/forked.h"
#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "main/NumMain.h"
#include "platform/faults/FaultInjection.h"
#include "records/IndexFiles.h"
#include "workspace/NewDataBase.h"

namespace numerika::hardening {
namespace {

using HandoffFaults = HardWorkspace;

// Maintenance item 7: the hand-off file, then numsort in nummain's place.
std::string sortcommand() {
    ScriptedConsole console;
    NumMain program(console);
    try {
        program.startup();
        console.key('F').key('7');
        program.mainmenupass();
    } catch (const ProgramSwitch& p) {
        return "started " + p.program;
    } catch (const FatalExit& e) {
        return e.what();
    }
    return "returned";
}

TEST_F(HandoffFaults, AFailedSortOptionNeverStartsTheRebuild) {
    writestandard();
    const std::string stale = "4\r\n";
    int points = 0, wrong = 0;  // wrong: numsort started, or the old option not kept whole
    for (const WriteFault kind : {WriteFault::Fail, WriteFault::Short, WriteFault::End}) {
        writetext(data("sortopts.dat"), stale);
        std::string said;
        if (kind == WriteFault::End) {
            EXPECT_EQ(runforked([] {
                          FaultAtWrite fault(1, WriteFault::End);
                          sortcommand();
                      }),
                      FaultExitStatus);
        } else {
            FaultAtWrite fault(1, kind);
            said = sortcommand();
            EXPECT_TRUE(fault.hit());
            EXPECT_NE(said.find("Cannot write"), std::string::npos) << said;
        }
        ++points;
        // The old option stays whole: never half of the new one.
        const bool kept = readbytes(data("sortopts.dat")) == Bytes(stale.begin(), stale.end());
        EXPECT_TRUE(kept) << said;
        if (!kept || said.starts_with("started")) ++wrong;
    }
    EXPECT_EQ(sortcommand(), "started " + prog("numsort"));
    EXPECT_EQ(readbytes(data("sortopts.dat")), Bytes({'7', '\r', '\n'}));
    std::printf("[ fault sweep ] sort hand-off: 1 write, %d fault points tried, %d handed a wrong option\n", points,
                wrong);
    EXPECT_EQ(wrong, 0);
}

TEST_F(HandoffFaults, ANewDataBaseCutOffAnywhereIsMadeAgainAtTheNextStart) {
    // The shipped screen file beside the programs, an empty directory to set up.
    writetext(prog("numerika.scr"), std::string(25 * 82, 'x'));
    const fs::path here = root_ / "new";
    fs::create_directory(here);
    fs::current_path(here);
    auto clear = [&] {
        for (const auto& e : fs::directory_iterator(here)) fs::remove_all(e.path());
    };
    auto setup = [&] { return setupnewdatabase(prog(""), "D:"); };
    auto expectwhole = [&](const std::string& when) {
        EXPECT_TRUE(fs::exists(std::string(SettingsFileName))) << when;
        EXPECT_EQ(fs::file_size("numerika.scr"), 25u * 82) << when;
        for (const char* name : {"numerika.dat", "numcalls.dat", "comment.dat"})
            EXPECT_EQ(fs::file_size(name), 0u) << when << " " << name;
        for (const auto& index : StandardIndexes)
            EXPECT_EQ(fs::file_size(std::string(index.filename)), 0u) << when << " " << index.filename;
    };

    int writes = 0;
    {
        FaultAtWrite count(0, WriteFault::Fail);
        ASSERT_TRUE(setup().made);
        writes = count.writesseen();
    }
    expectwhole("a set-up without faults");
    ASSERT_GE(writes, 11);  // the screen file, nine indexes, the settings

    int points = 0, notmadeagain = 0;
    for (const WriteFault kind : {WriteFault::Fail, WriteFault::Short, WriteFault::End, WriteFault::ShortThenEnd}) {
        for (int n = 1; n <= writes; ++n) {
            const std::string when = "write " + std::to_string(n) + " of kind " + std::to_string(static_cast<int>(kind));
            clear();
            if (kind == WriteFault::End || kind == WriteFault::ShortThenEnd) {
                EXPECT_EQ(runforked([&] {
                              FaultAtWrite fault(n, kind);
                              setup();
                          }),
                          FaultExitStatus)
                    << when;
            } else {
                FaultAtWrite fault(n, kind, true);
                const NewDataBase r = setup();
                EXPECT_FALSE(r.made) << when;
                EXPECT_FALSE(r.error.empty()) << when;
            }
            ++points;
            // Cut off: no settings yet, so the next start sets up again.
            EXPECT_FALSE(fs::exists(std::string(SettingsFileName))) << when;
            const NewDataBase again = setup();
            EXPECT_TRUE(again.made) << when << ": " << again.error;
            if (!again.made) ++notmadeagain;
            expectwhole(when);
        }
    }
    fs::current_path(root_);
    std::printf("[ fault sweep ] new data base set-up: %d writes, %d fault points tried, %d not made again\n",
                writes, points, notmadeagain);
    EXPECT_EQ(notmadeagain, 0);
}

}  // namespace
}  // namespace numerika::hardening
