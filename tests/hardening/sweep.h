// The fault sweep: an operation that writes is run once cleanly to learn
// how many writes it makes and what it leaves, then once for every write n
// and every kind of fault (n-th write fails, it and all later ones fail,
// a short write once or on a disk that stays full, the process killed at
// it, a power cut in the middle of it), each from the same stored state.
// With Operation::steps, the same for every fsync and rename (it fails,
// or the process is killed there). After each fault comes the next start;
// then the stored words, their comment lines and the indexes must be those
// of before or of after, and the user must have been told whenever the
// operation did not go through.
#pragma once

#include <functional>
#include <string>

#include "hardening/snapshot.h"

namespace numerika::hardening {

// What one run of an operation showed the user.
struct Attempt {
    bool told = false;      // a failure was reported (on the screen, or by a fatal message)
    bool claimed = false;   // success was reported
    bool deferred = false;  // the report said the next start finishes the work
    std::string shown;      // what was on the screen, for failure messages
};

struct Operation {
    std::string name;
    std::function<Attempt()> run;
    // The next start of the program and its recovery: "" when it started,
    // else the message it stopped with.
    std::function<std::string()> nextstart;
    bool indexesapart = false;  // each index file is replaced on its own
    bool repeatable = true;     // run again after a fault, it finishes the work
    // Run again only when the fault stopped it: a second run of work that
    // was done would add it twice (an import), as a user would not.
    bool againonlywhenundone = false;
    // The work is where the lines lie (the comment pack): finished means
    // the layout of after too, not only the same words and lines.
    bool layoutmatters = false;
    // Sweep the fsyncs and renames too: each fails, or the process is
    // killed there.
    bool steps = false;
};

struct Figures {
    std::string name;
    int writes = 0;         // writes of a clean run
    int steps = 0;          // fsyncs and renames of a clean run (when swept)
    int points = 0;         // fault points tried
    int wordslost = 0;
    int lineslost = 0;
    int wrongpointers = 0;
    int halfindexes = 0;
    int untold = 0;         // not told although the work was not done
    int falsesuccess = 0;   // success reported although the work was not done
    int misreported = 0;    // failure reported although the work was done
    int startsrefused = 0;  // next starts that stopped with a message
    int notrecovered = 0;   // repeated after the fault, the operation did not finish
    std::string summary() const;
};

// Runs the sweep from the state that restore() lays down, checks every
// point with EXPECTs, prints the figures and records them as properties.
Figures runsweep(const Settings& settings, const std::function<void()>& restore, const Operation& op);

}  // namespace numerika::hardening
