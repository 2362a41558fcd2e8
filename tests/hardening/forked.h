// Runs a piece of a test in a forked child, for faults that end the
// process: the parent gets the child's exit status back.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace numerika::hardening {

// The child's exit status: 0 when body returned (or threw), the status it
// ended with otherwise, 128 + the signal when a signal ended it. The child
// never returns into the test framework.
inline int runforked(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            body();
        } catch (...) {
        }
        ::_exit(0);
    }
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace numerika::hardening
