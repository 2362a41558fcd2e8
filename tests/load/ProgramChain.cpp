// The in-process program chain of the load test.
#include "ProgramChain.h"

#include <exception>
#include <fstream>

#include "GuardedConsole.h"
#include "main/NumMain.h"
#include "platform/FileSystem.h"
#include "print/NumPrint.h"
#include "records/IndexFiles.h"
#include "records/SortOptions.h"
#include "sort/NumSort.h"

namespace numerika::load {

namespace {
// Reaching this number also ends run(), not just the recording.
constexpr std::size_t MaxProblems = 20;
// Compared with the start of the exception's text, so it has to match the console's wording.
constexpr std::string_view PollsForever = "program polls for input forever";
}  // namespace

// Drops anything past the limit. The event count and the driver's last lines go with each problem
// so that the run can be followed up to it.
void ProgramChain::problem(const std::string& text) {
    if (report_.problems.size() >= MaxProblems) return;
    report_.problems.push_back(text + "\n after event " + std::to_string(driver_.sent()) + "; the last events:\n" +
                               driver_.recent());
}

// Each turn starts one program and decides from the way it ends what comes next: a thrown
// ProgramSwitch names the successor, a plain return leaves it to runone(), and a fault goes back
// to nummain with no block.
void ProgramChain::run() {
    while (!driver_.spent() && !driver_.runaway() && report_.problems.size() < MaxProblems) {
        // A copy, because next_ is overwritten while the messages below still need the program
        // that ran.
        const std::string program = next_;
        console_.sethandedover(handed_);
        try {
            runone(program);
        } catch (const ProgramSwitch& s) {
            next_ = basenameof(s.program);
            // Kept until the next turn, where it is given to the console before the new program
            // starts.
            handed_ = s.block;
            // Comes after next_ is set, since aftersort() checks which program numsort started.
            if (program == "numsort") aftersort();
            checkfilesnow(program + " started " + next_);
            continue;
        } catch (const ScriptExhausted& e) {
            // The end of the events; a program that polls without ever
            // waiting is a fault even then.
            if (std::string_view(e.what()).starts_with(PollsForever) || (!driver_.spent() && !driver_.runaway()))
                problem(program + ": " + e.what());
            // With the events spent or the driver marked runaway, running dry is the expected end.
            // If neither holds, the console had no input although the driver was still willing,
            // and that is reported above.
            break;
        } catch (const SpinningWait& e) {
            problem(program + ": " + e.what());
            next_ = "nummain";
            handed_.reset();
        } catch (const FatalExit& e) {
            problem(program + " ended fatally: " + e.what());
            next_ = "nummain";
            handed_.reset();
        } catch (const std::exception& e) {
            // This handler has to stay last: SpinningWait is a std::runtime_error and would
            // otherwise be caught here, losing its own message.
            problem(program + " threw " + e.what() + "\n" + console_.dump());
            next_ = "nummain";
            handed_.reset();
        }
        // Reached after a plain return or a fault. A hand-over has made its own check and skipped
        // this one.
        checkfilesnow("after " + program);
    }
    checkfilesnow("at the end");
}

// The program object is local, so it is destroyed, also when an exception passes through, before
// run() looks at the files. Starts are counted first, so a program that throws still counts.
void ProgramChain::runone(const std::string& program) {
    if (program == "nummain") {
        ++report_.nummain;
        NumMain main(console_);
        main.run();
        ++report_.exits;  // run() returns only after the exit was confirmed
        next_ = "nummain";
        handed_.reset();
        return;
    }
    if (program == "numprint") {
        ++report_.numprint;
        NumPrint print(console_, devices_);
        print.run();
        // numprint and numsort are expected to leave by throwing ProgramSwitch, so getting past
        // run() is itself the fault.
        problem("numprint returned instead of starting nummain");
    } else if (program == "numsort") {
        ++report_.numsort;
        NumSort sort(console_);
        sort.run();
        problem("numsort returned instead of starting nummain");
    } else {
        problem("a program started " + program + ", which the chain does not expect");
    }
    next_ = "nummain";
    handed_.reset();
}

// Learns from the first character of the options file what numsort was asked to do, and checks the
// result to match: 4, 5 and 7 against a reference sort, 6 by index length.
void ProgramChain::aftersort() {
    if (next_ != "nummain") problem("numsort started " + next_ + " instead of nummain");
    std::ifstream in(settings_.programname(SortOptionsFileName));
    std::string option;
    std::getline(in, option);
    // A missing or empty file gives '?', which matches no option, so no index is checked.
    const char c = option.empty() ? '?' : option[0];
    std::vector<IndexGroup> rebuilt;
    if (c == '4' || c == '7') rebuilt.push_back(IndexGroup::HebrewGreek);
    if (c == '5' || c == '7') rebuilt.push_back(IndexGroup::Enochian);
    for (const IndexGroup g : rebuilt)
        for (const std::string& p : compareindexes(settings_, g)) problem("after numsort option " + option + ": " + p);
    if (c == '6') {
        // The check leaves each word index as long as its data file.
        const FileReport files = checkfiles(settings_);
        for (const IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
            const IndexRead r = readindexfile(settings_.dataname(groupwordindex(g)));
            // The group's enum value less one picks the record count, so HebrewGreek must stay 1
            // and Enochian 2, in the order of FileReport's two data files.
            if (static_cast<std::int64_t>(r.entries.size()) != files.records[static_cast<int>(g) - 1])
                problem("after numsort option 6: " + std::string(groupwordindex(g)) + " has " +
                        std::to_string(r.entries.size()) + " entries for " +
                        std::to_string(files.records[static_cast<int>(g) - 1]) + " records");
        }
    }
}

void ProgramChain::checkfilesnow(const std::string& when) {
    ++report_.checks;
    const FileReport files = checkfiles(settings_);
    for (const std::string& p : files.problems) problem(when + ": " + p);
}

}  // namespace numerika::load
