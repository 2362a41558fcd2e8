// The rebuild program's driver, its progress screen and the index check.
#include "sort/NumSort.h"

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "records/SortOptions.h"
#include "records/WriteAccess.h"
#include "sort/ElapsedTime.h"
#include "sort/SortOption.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"

namespace numerika {

namespace {
// Runs one index rebuild from the opening screen to the start of the next program. run reads the
// settings before the option, because the option file's path depends on them, and takes the writer
// lock, if asked for, before any index work. Each group goes through rebuild, which lets
// rebuildgroup do the work and receives its progress through showpass.
constexpr int MessageColumn = 3;
constexpr double StartWait = 4.0;  // seconds the capacity line stays from t0
}  // namespace

void NumSort::run() {
    drawscreen();
    readsettings();
    const std::string option = readoption();
    if (writerlock_) {
        // The lock is kept in a member, so it is still held after this block, while the indexes
        // are rebuilt.
        lock_ = WriterLock::acquire(settings_.datapath);
        if (!lock_.held()) {
            refusewrite(console_, WriteAccess{true, whyreadonly(lock_.state(), "")});
            console_.startprogram(settings_.programname("nummain"), {});
            return;
        }
    }
    const std::optional<SortAction> action = sortaction(option);
    if (!action) {
        console_.printat(5, MessageColumn, "Invalid sort indicator. Returning to main program.");
        console_.refresh();
        console_.startprogram(settings_.programname("numerika"), {});
        return;
    }

    // This one reading starts both the wait and the elapsed time, so the seconds spent on the
    // capacity line count in the total.
    const std::int64_t t0 = wholeseconds(console_.clock());
    console_.printat(5, MessageColumn,
                     "Size of string sort array:" + plainnumber(textcapacity(console_.arraymemory())) +
                         "elements.");
    console_.refresh();
    waitfromstart(t0, StartWait);
    clearrows(5, 6);
    console_.locate(5, MessageColumn);

    switch (*action) {
        case SortAction::HebrewGreek: rebuildhebrewgreek(); break;
        case SortAction::Enochian: rebuildenochian(); break;
        case SortAction::Check: checkindexes(); break;
        case SortAction::All:
            rebuildhebrewgreek();
            rebuildenochian();
            break;
        // Nothing is rebuilt, but the elapsed time is still shown and the main program started.
        case SortAction::None: break;
    }

    const std::int64_t t1 = wholeseconds(console_.clock());
    setcolour(console_, MessageColours);
    console_.printat(9, MessageColumn, elapsedline(elapsedseconds(t0, t1)));
    console_.refresh();
    console_.startprogram(settings_.programname("nummain"), {});
}

void NumSort::drawscreen() {
    setcolour(console_, MessageColours);
    CLRWINDW(console_, 1, 1, 25, 80, MessageColours.fg, MessageColours.bg);
    // The two frames meet without overlapping: rows 1 to 3 hold the heading, rows 4 to 25 the
    // messages.
    DRAWFRAME(console_, 1, 1, 3, 80);
    DRAWFRAME(console_, 4, 1, 25, 80);
    console_.color(11, 1);
    CENTERTEXT(console_, 2, "Rebuild Indexes");
    setcolour(console_, MessageColours);
}

void NumSort::readsettings() {
    SettingsRead read = numerika::readsettings();
    // fatal has to end the program here, as the next line dereferences the settings without a
    // test.
    if (!read.settings) console_.fatal("numsort: " + read.error);
    settings_ = *read.settings;
}

std::string NumSort::readoption() {
    const SortOptionsRead read = readsortoptions(settings_);
    const std::string path = settings_.dataname(SortOptionsFileName);
    if (read.status == SortOptionsRead::Status::Missing)
        console_.fatal("numsort: the sort option file " + path + " is missing.");
    if (read.status == SortOptionsRead::Status::Unreadable)
        console_.fatal("numsort: the sort option file " + path + " cannot be read.");
    return read.option;
}

void NumSort::rebuildhebrewgreek() { rebuild(IndexGroup::HebrewGreek); }

void NumSort::rebuildenochian() { rebuild(IndexGroup::Enochian); }

void NumSort::checkindexes() {
    for (const IndexGroup group : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
        const WordIndexCheck check = checkwordindex(settings_, group);
        if (check.status != RebuildStatus::Ok) console_.fatal("numsort: " + check.message);
        // Only a group whose index does not match is rebuilt; a check that cannot be made ends the
        // run above.
        if (!check.matches()) rebuild(group);
    }
}

void NumSort::rebuild(IndexGroup group) {
    // Both callbacks use this object's console, the first to give the array memory whenever
    // rebuildgroup asks, the second to show each step.
    const GroupResult result = rebuildgroup(
        settings_, group, [this] { return console_.arraymemory(); },
        [this](const IndexPass& pass, PassStep step, std::int64_t taken) { showpass(pass, step, taken); });
    switch (result.status) {
        case RebuildStatus::Ok: return;
        // A refusal ends this group only, so when both are asked for, the Enochian one still
        // follows a refused Hebrew/Greek one. Any other failure ends the program.
        case RebuildStatus::Refused: refused(result.message); return;
        default: console_.fatal("numsort: " + result.message);
    }
}

void NumSort::showpass(const IndexPass& pass, PassStep step, std::int64_t taken) {
    switch (step) {
        case PassStep::Reading:
            // A first row of 0 means the pass has nothing to clear, and a heading row of 0 means
            // it has no heading.
            if (pass.clearfirst > 0) clearrows(pass.clearfirst, pass.clearlast);
            if (pass.heading.row > 0) show(pass.heading);
            show(pass.reading);
            break;
        case PassStep::Sorting:
            // The count goes in front of the text only for a pass limited to nonzero entries;
            // other passes show the text alone.
            show(pass.sorting, pass.nonzeroonly ? plainnumber(taken) : std::string());
            break;
        case PassStep::Writing: show(pass.writing); break;
    }
    // The terminal shows the screen on a wait for input; the rebuild never
    // waits, so each message is sent as it is written.
    console_.refresh();
}

void NumSort::show(const PassMessage& message, const std::string& prefix) {
    setcolour(console_, MessageColours);
    console_.printat(message.row, MessageColumn, prefix + std::string(message.text));
}

// Columns 2 to 79 leave the frame's sides at 1 and 80 standing.
void NumSort::clearrows(int first, int last) { CLRWINDW(console_, first, 2, last, 79, 7, 1); }

// A group that cannot be indexed keeps its old indexes; the reason stays on
// rows 22 and 23 (which no pass clears) while the run goes on.
void NumSort::refused(const std::string& message) {
    clearrows(22, 23);
    console_.color(15, 1);
    // 76 characters from column 3 end at column 78, so a long reason is cut before it reaches the
    // frame.
    console_.printat(22, MessageColumn, message.substr(0, 76));
    console_.printat(23, MessageColumn, "Its indexes are left as they were.");
    setcolour(console_, MessageColours);
    console_.refresh();
    console_.pause(2);
}

// Waits until the given seconds have passed since t0. A clock that jumps
// (set back, or a day boundary without a date) cannot stretch the wait
// beyond the seconds asked for.
void NumSort::waitfromstart(std::int64_t t0, double seconds) {
    // The clock is read again after each delay, so one that ends early is made up in the next
    // round; the count bounds the rounds if the clock does not advance.
    for (int tries = 0; tries < 8; ++tries) {
        // t0 is rounded to a whole second while this reading keeps its fraction: a start at 10.4
        // gives t0 = 10, passed = 0.4 and a first delay of 3.6.
        const double passed = clockseconds(console_.clock()) - static_cast<double>(t0);
        const double remaining = seconds - passed;
        if (remaining <= 0) return;
        console_.delay(remaining > seconds ? seconds : remaining);
    }
}

}  // namespace numerika
