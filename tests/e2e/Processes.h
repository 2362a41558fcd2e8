// The processes of this machine as /proc shows them, for the end-to-end
// tests' check that nothing they started outlives them.
#pragma once

#include <string>
#include <vector>

namespace numerika::e2e {

struct ProcessInfo {
    int pid = 0;
    int session = 0;
    std::string executable;  // where /proc/PID/exe leads, "" when it cannot be read
    std::string commandline; // arguments joined by blanks
    std::vector<std::string> environment;  // "NAME=value", empty when it cannot be read
};

// Every process that still runs (zombies, which run no more, left out).
std::vector<ProcessInfo> livingprocesses();

}  // namespace numerika::e2e
