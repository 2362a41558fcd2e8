// The fault sweep driver (see sweep.h).
#include "hardening/sweep.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "hardening/forked.h"
#include "platform/faults/FaultInjection.h"

namespace numerika::hardening {

namespace {

// What is done to the n-th write. A forked mode ends the process at the fault, so it has to run in
// a child or it would take the test program with it.
struct Mode {
    const char* name;
    WriteFault kind;
    bool sticky;
    bool forked;
};

constexpr Mode Modes[] = {
    {"fails", WriteFault::Fail, false, false},
    {"fails, and every later one", WriteFault::Fail, true, false},
    {"is short", WriteFault::Short, false, false},
    {"is short, and the disk stays full", WriteFault::Short, true, false},
    {"is never made: the process is killed there", WriteFault::End, false, true},
    {"is cut short by a power failure", WriteFault::ShortThenEnd, false, true},
};

// Has no forked flag: runsweep() derives it from kind, since only End stops the process.
struct StepMode {
    const char* name;
    StepFault kind;
};

constexpr StepMode StepModes[] = {
    {"fails", StepFault::Fail},
    {"is never made: the process is killed there", StepFault::End},
};

constexpr int ReportedFailures = 12;  // per sweep; the figures count them all

}  // namespace

std::string Figures::summary() const {
    // snprintf cuts a line that would not fit, so a very long name shortens the summary and cannot
    // overrun the buffer.
    char line[512];
    std::snprintf(line, sizeof line,
                  "[ fault sweep ] %s: %d writes, %d fsyncs and renames, %d fault points tried, %d words lost, %d comment lines lost, "
                  "%d wrong pointers, %d half-written indexes, %d not told, %d false successes, %d misreported, "
                  "%d starts refused, %d not recovered",
                  name.c_str(), writes, steps, points, wordslost, lineslost, wrongpointers, halfindexes, untold,
                  falsesuccess, misreported, startsrefused, notrecovered);
    return line;
}

// A clean run gives the two reference states and the number of fault points; point() then tries
// each one from a restored state. settings must name the data that restore() lays down and op
// works on. With 10 writes and 4 steps there are 10 * 6 + 4 * 2 = 68 points.
Figures runsweep(const Settings& settings, const std::function<void()>& restore, const Operation& op) {
    Figures f;
    f.name = op.name;

    restore();
    const Snapshot before = takesnapshot(settings);
    Attempt clean;
    {
        // Position 0 matches no write or step, so these two only count. They are read before the
        // next start, whose own writes must not become fault points.
        FaultAtWrite count(0, WriteFault::Fail);
        FaultAtStep countsteps(0, StepFault::Fail);
        clean = op.run();
        f.writes = count.writesseen();
        f.steps = op.steps ? countsteps.stepsseen() : 0;
    }
    // The next start comes before the snapshot of after because every fault point goes through one
    // too; whatever it changes belongs to the finished state.
    const std::string cleanstart = op.nextstart();
    const Snapshot after = takesnapshot(settings);
    EXPECT_TRUE(clean.claimed && !clean.told) << op.name << ": a clean run was not reported done: " << clean.shown;
    EXPECT_EQ(cleanstart, "") << op.name;
    // Without writes the loops below would try nothing, and the sweep would pass having tested
    // nothing.
    EXPECT_GT(f.writes, 0) << op.name << " writes nothing";
    // This compares the layout too, so an operation that only moves comment lines still counts as
    // a change.
    EXPECT_FALSE(after == before) << op.name << " changes nothing";

    int reported = 0;
    // Past the limit only the message is dropped; the counters are raised by the callers.
    auto fault = [&](const std::string& where, const std::string& what) {
        if (++reported <= ReportedFailures) ADD_FAILURE() << op.name << ", when " << where << ": " << what;
    };

    // One fault point: inject runs the operation with its fault and says
    // whether the point was reached (and where, for the message).
    struct Injected {
        Attempt attempt;
        bool hit = false;
        std::string where;
    };
    // The order matters: restore, run with the fault, next start, snapshot. The fault object lives
    // inside inject, so it is gone before the next start runs, and recovery is judged on a working
    // disk.
    auto point = [&](bool forked, const std::string& name, const std::function<Injected()>& inject) {
        restore();
        const Injected in = inject();
        const Attempt& a = in.attempt;
        ++f.points;
        const std::string where = name + (in.where.empty() ? "" : " (" + in.where + ")");
        // The point is still judged after this, as a run that met no fault must leave a valid
        // state too.
        if (!in.hit) fault(where, "the fault point was not reached");

        const std::string refused = op.nextstart();
        if (!refused.empty()) {
            ++f.startsrefused;
            fault(where, "the next start stopped: " + refused);
        }
        const Snapshot result = takesnapshot(settings);
        const Judgement j = judge(result, before, after, op.indexesapart);
        f.wordslost += j.wordslost;
        f.lineslost += j.lineslost;
        f.wrongpointers += j.wrongpointers;
        f.halfindexes += j.halfindexes;
        if (!j.whole) fault(where, "the stored data is neither as before nor as after:" + j.detail);

        // Done means the state of after, whether the run itself or the next start got there.
        auto finished = [&](const Snapshot& s) { return op.layoutmatters ? s == after : samedata(s, after); };
        const bool done = finished(result);
        // Where the layout matters, work not done leaves it as it was:
        // comment.dat as long as before, every pointer where it was.
        if (op.layoutmatters && !done && result.layout != before.layout)
            fault(where, "the work was not done, yet comment.dat or the pointers are not as before");
        // A forked run leaves its Attempt in the child, and the one here holds only defaults, so
        // what the user was told can be checked only for runs in this process.
        if (!forked) {
            if (!done && !a.told) {
                ++f.untold;
                fault(where, "the work was not done and the user was not told; the screen: " + a.shown);
            }
            // Separate from the check above: a run that claims success and tells of no failure is
            // counted in both figures.
            if (!done && a.claimed) {
                ++f.falsesuccess;
                fault(where, "success was reported; the screen: " + a.shown);
            }
            // A deferred report is right although the work is done by now, because the next start
            // finished it after the message.
            if (done && a.told && !a.deferred) {
                ++f.misreported;
                fault(where, "the work was done but a failure was reported: " + a.shown);
            }
        }
        // The second run has no fault and starts from what the first left, without restore(), as a
        // user would try again. The snapshot has to wait for the next start, which may finish
        // deferred work.
        if (op.repeatable && !(op.againonlywhenundone && done)) {
            op.run();
            op.nextstart();
            if (!finished(takesnapshot(settings))) {
                ++f.notrecovered;
                fault(where, "run again, the operation did not finish its work");
            }
        }
    };

    for (const Mode& mode : Modes) {
        // Writes are numbered from 1, up to the number the clean run made.
        for (int n = 1; n <= f.writes; ++n) {
            point(mode.forked, "write " + std::to_string(n) + " " + mode.name, [&] {
                Injected in;
                if (!mode.forked) {
                    // The fault is in force while this object lives, so hit() and hitpath() are
                    // asked before the block ends.
                    FaultAtWrite at(n, mode.kind, mode.sticky);
                    in.attempt = op.run();
                    in.hit = at.hit();
                    in.where = at.hitpath();
                } else {
                    // Only the exit status comes back from the child, though its changes on disk
                    // stay. Any status but FaultExitStatus means the child did not stop at the
                    // fault; the path is not known here, so where stays empty. The sticky flag is
                    // not passed, as no write follows the end of the process.
                    in.hit = runforked([&] {
                        FaultAtWrite at(n, mode.kind);
                        op.run();
                    }) == FaultExitStatus;
                }
                return in;
            });
        }
    }
    for (const StepMode& mode : StepModes) {
        // f.steps is 0 unless the operation asks for steps, and then this loop does nothing.
        for (int n = 1; n <= f.steps; ++n) {
            const bool forked = mode.kind == StepFault::End;
            point(forked, "fsync or rename " + std::to_string(n) + " " + mode.name, [&] {
                Injected in;
                if (!forked) {
                    FaultAtStep at(n, mode.kind);
                    in.attempt = op.run();
                    in.hit = at.hit();
                    in.where = at.hitstep();
                } else {
                    // As with the writes, the child's exit status is the only sign that the step
                    // was reached.
                    in.hit = runforked([&] {
                        FaultAtStep at(n, mode.kind);
                        op.run();
                    }) == FaultExitStatus;
                }
                return in;
            });
        }
    }

    const std::string line = f.summary();
    std::printf("%s\n", line.c_str());
    ::testing::Test::RecordProperty(op.name + " fault points", f.points);
    ::testing::Test::RecordProperty(op.name + " words lost", f.wordslost);
    ::testing::Test::RecordProperty(op.name + " comment lines lost", f.lineslost);
    // The totals fail the test even when the messages for single points were held back by the
    // limit. The first sum is about the stored data, the second about what the user was told and
    // about recovery.
    EXPECT_EQ(f.wordslost + f.lineslost + f.wrongpointers + f.halfindexes, 0) << line;
    EXPECT_EQ(f.untold + f.falsesuccess + f.misreported + f.startsrefused + f.notrecovered, 0) << line;
    return f;
}

}  // namespace numerika::hardening
