// The fault sweep driver (see sweep.h).
#include "hardening/sweep.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "hardening/forked.h"
#include "platform/faults/FaultInjection.h"

namespace numerika::hardening {

namespace {

// One row of the sweep. The name completes the sentence that starts with "write n", as in "write 3
// fails", so it reads as a predicate. Forked rows end the process at the fault and therefore need
// a child to die in.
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

constexpr int ReportedFailures = 12;  // per sweep; the figures count them all

}  // namespace

// The text is cut at 511 characters, so a very long operation name would cost the last figures but
// never overrun the buffer.
std::string Figures::summary() const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "[ fault sweep ] %s: %d writes, %d fault points tried, %d words lost, %d comment lines lost, "
                  "%d wrong pointers, %d half-written indexes, %d not told, %d false successes, %d misreported, "
                  "%d starts refused, %d not recovered",
                  name.c_str(), writes, points, wordslost, lineslost, wrongpointers, halfindexes, untold,
                  falsesuccess, misreported, startsrefused, notrecovered);
    return line;
}

// Two reference states are taken first, before and after a clean run; each fault point is then
// judged against both. With 5 writes and the six modes that makes 30 points.
Figures runsweep(const Settings& settings, const std::function<void()>& restore, const Operation& op) {
    Figures f;
    f.name = op.name;

    restore();
    const Snapshot before = takesnapshot(settings);
    Attempt clean;
    {
        // Write number 0 never comes, so this only counts. It goes out of scope before the next
        // start, whose own writes are thus not fault points.
        FaultAtWrite count(0, WriteFault::Fail);
        clean = op.run();
        f.writes = count.writesseen();
    }
    // Recovery runs before the snapshot here as it does after each fault, so both sides of the
    // later comparison have been through a start.
    const std::string cleanstart = op.nextstart();
    const Snapshot after = takesnapshot(settings);
    EXPECT_TRUE(clean.claimed && !clean.told) << op.name << ": a clean run was not reported done: " << clean.shown;
    EXPECT_EQ(cleanstart, "") << op.name;
    EXPECT_GT(f.writes, 0) << op.name << " writes nothing";
    EXPECT_FALSE(after == before) << op.name << " changes nothing";

    int reported = 0;
    // The counter rises before the test, so failures 1 to 12 are printed and the 13th onwards are
    // silent.
    auto fault = [&](const std::string& where, const std::string& what) {
        if (++reported <= ReportedFailures) ADD_FAILURE() << op.name << ", when " << where << ": " << what;
    };

    for (const Mode& mode : Modes) {
        for (int n = 1; n <= f.writes; ++n) {
            // The previous point left its recovered or repeated result behind; without this, write
            // n would no longer be the n-th write of the clean run.
            restore();
            Attempt a;
            std::string hitpath;
            bool hit = false;
            if (!mode.forked) {
                // The fault must end with this block, or a sticky one would also hit the recovery
                // below. The hit and its path are copied out for that reason.
                FaultAtWrite at(n, mode.kind, mode.sticky);
                a = op.run();
                hit = at.hit();
                hitpath = at.hitpath();
            } else {
                // What the child showed is lost with its memory, so the attempt stays at its
                // defaults and the checks on reporting are skipped for forked modes.
                const int status = runforked([&] {
                    FaultAtWrite at(n, mode.kind);
                    op.run();
                });
                // Any other status means the child did not end at the fault, for instance because
                // it finished before write n.
                hit = status == FaultExitStatus;
            }
            ++f.points;
            const std::string where = "write " + std::to_string(n) + (hitpath.empty() ? "" : " (" + hitpath + ")") +
                                      " " + mode.name;
            if (!hit) fault(where, "the fault point was not reached");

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

            // Stricter than the judgement above: data intact as before is whole, yet not finished.
            auto finished = [&](const Snapshot& s) { return op.layoutmatters ? s == after : samedata(s, after); };
            const bool done = finished(result);
            if (!mode.forked) {
                // One point can raise both this figure and the next, when nothing was told and
                // success was claimed.
                if (!done && !a.told) {
                    ++f.untold;
                    fault(where, "the work was not done and the user was not told; the screen: " + a.shown);
                }
                if (!done && a.claimed) {
                    ++f.falsesuccess;
                    fault(where, "success was reported; the screen: " + a.shown);
                }
                // A deferred report was true when made, since the next start has completed the
                // work by now.
                if (done && a.told && !a.deferred) {
                    ++f.misreported;
                    fault(where, "the work was done but a failure was reported: " + a.shown);
                }
            }
            // No restore here: the repeat starts from what the fault and the recovery left, even
            // if the work is already done, and must still end in the state of after.
            if (op.repeatable) {
                op.run();
                op.nextstart();
                if (!finished(takesnapshot(settings))) {
                    ++f.notrecovered;
                    fault(where, "run again, the operation did not finish its work");
                }
            }
        }
    }

    const std::string line = f.summary();
    std::printf("%s\n", line.c_str());
    ::testing::Test::RecordProperty(op.name + " fault points", f.points);
    ::testing::Test::RecordProperty(op.name + " words lost", f.wordslost);
    ::testing::Test::RecordProperty(op.name + " comment lines lost", f.lineslost);
    EXPECT_EQ(f.wordslost + f.lineslost + f.wrongpointers + f.halfindexes, 0) << line;
    EXPECT_EQ(f.untold + f.falsesuccess + f.misreported + f.startsrefused + f.notrecovered, 0) << line;
    return f;
}

}  // namespace numerika::hardening
