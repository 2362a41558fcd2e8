// Run by ctest after every other end-to-end test: no process that they
// started (each carries the run variable with this build's directory) may
// still be alive. Any found is named, then ended, so that the next run
// starts clean.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "e2e/Processes.h"
#include "e2e/TmuxSession.h"

using namespace numerika::e2e;

TEST(Leftovers, NoProgramStartedByTheTestsIsStillAlive) {
    const std::string mark = std::string(TmuxSession::RunVariable) + "=" + NUMERIKA_BUILD_DIR;
    for (const ProcessInfo& p : livingprocesses()) {
        if (p.pid == getpid()) continue;
        if (std::find(p.environment.begin(), p.environment.end(), mark) == p.environment.end()) continue;
        ADD_FAILURE() << "still alive after the end-to-end tests: pid " << p.pid << ", " << p.executable << ": "
                      << p.commandline;
        ::kill(p.pid, SIGKILL);
    }
}
