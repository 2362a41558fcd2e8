// Signals while the terminal is ours. SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGWINCH, SIGTSTP and SIGCONT only write their number into a self-pipe that the
// input wait polls, so the program acts on them between two waits, never
// inside a write. Crash
// signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE) restore the terminal at once
// with async-signal-safe calls only, then die by the same signal.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace numerika {

class SignalRelay {
public:
    SignalRelay();  // installs the handlers; one relay at a time
    SignalRelay(const SignalRelay&) = delete;
    SignalRelay& operator=(const SignalRelay&) = delete;
    ~SignalRelay();  // puts the previous handlers back

    // Poll this for POLLIN: a signal has come.
    int wakefd() const { return pipe_[0]; }

    struct Notice {
        int terminate = 0;  // SIGINT, SIGTERM, SIGHUP or SIGQUIT, 0 when none came
        bool resized = false;
        bool suspend = false;    // SIGTSTP: stop once the terminal is handed back
        bool continued = false;  // SIGCONT after a stop the program did not make
    };
    // Empties the pipe and says what came.
    Notice drain();

    // What a crash handler writes to fd and which modes it restores on
    // ttyfd (saved may be null). The reset text is copied; at most 512 bytes.
    void arm(int fd, std::string_view reset, int ttyfd, const termios* saved);
    void disarm();

    // Ends the process by sig with its default action, so the exit status is
    // the signal's.
    [[noreturn]] static void reraise(int sig);

    // False when SIGTSTP was ignored at the start, or when the process group
    // is orphaned (started by a program that is no shell with job control):
    // nobody could resume the program, so it does not stop.
    bool canstop() const;
    // While the terminal is handed back for a stop it makes signals of
    // typed keys again: Ctrl+C and Ctrl+\ (SIGINT, SIGQUIT) are ignored from
    // handback() to takeback(), so keys typed or pasted meanwhile do no harm.
    void handback();
    void takeback();
    // Blocks every relayed signal (and the terminal's job-control ones) for
    // good: the program is on its way out and takes no more of them.
    void holdall();

    // Stops the process as SIGTSTP does by default and returns once it is
    // continued; the SIGCONT that continued it is not reported by drain().
    void stop();

private:
    std::array<int, 2> pipe_{-1, -1};
    std::array<struct sigaction, 11> previous_{};
    std::array<struct sigaction, 2> handedback_{};
    bool canstop_ = true;
};

}  // namespace numerika
