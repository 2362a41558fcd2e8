// The step every reader of the data base takes before it reads: a
// switch-over that a cut-off pack or import recorded is finished (or a
// begun one undone) when the writer lock can be taken, so that no reader
// ever reads old data files against a new comment file. When the lock is
// held elsewhere (or cannot be taken) the reader refuses instead.
#pragma once

#include <string>

#include "records/Settings.h"

namespace numerika {

struct ReadReadiness {
    bool ready = true;
    std::string refusal;  // why not, one line, when not ready
};

// Ready at once when no marker stands. Otherwise takes the writer lock for
// the moment it needs (a chain that holds it already adopts it), finishes
// the marker and lets the lock go again. With lockheld the caller holds the
// lock already (a program of the chain that may write) and the marker is
// finished at once.
ReadReadiness openforreading(const Settings& settings, bool lockheld = false);

}  // namespace numerika
