// Signal handlers and the emergency terminal restore.
#include "platform/terminal/SignalRelay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace numerika {

namespace {

constexpr std::array<int, 7> Relayed = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};

bool terminating(int sig) { return sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT; }

// The signals a terminal in its normal modes makes of typed keys (Ctrl+C,
// Ctrl+\), ignored while the terminal is handed back for a stop.
constexpr std::array<int, 2> Typed = {SIGINT, SIGQUIT};

// The parent of pid from /proc, 0 when it cannot be read.
pid_t parentof(pid_t pid) {
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[512];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return 0;
    text[n] = '\0';
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* close = std::strrchr(text, ')');
    if (close == nullptr) return 0;
    char state = 0;
    int parent = 0;
    if (std::sscanf(close + 1, " %c %d", &state, &parent) != 2) return 0;
    return static_cast<pid_t>(parent);
}

// True when the process group has no member whose parent is in another
// group of the same session (looked for along this process's ancestry,
// where a shell's job starts): the kernel then discards a stop, since no
// shell could continue the group, and nobody would take the terminal.
bool grouporphaned() {
    const pid_t group = getpgrp();
    const pid_t session = getsid(0);
    pid_t pid = getpid();
    for (int depth = 0; depth < 64; ++depth) {
        const pid_t parent = pid == getpid() ? getppid() : parentof(pid);
        if (parent <= 0) return true;
        const pid_t theirs = getpgid(parent);
        if (theirs < 0) return true;
        if (theirs != group) return getsid(parent) != session;
        pid = parent;
    }
    return true;
}
constexpr std::array<int, 4> Crashes = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// A signal handler can reach nothing but static storage, so this is the one
// place where the terminal console keeps state outside its object. It is
// written only while the handlers are not armed (armed == 0).
struct Emergency {
    volatile sig_atomic_t armed = 0;
    int wakewrite = -1;
    volatile sig_atomic_t lastterminate = 0;
    int fd = -1;
    int ttyfd = -1;
    bool havesaved = false;
    termios saved{};
    std::array<char, 512> reset{};
    std::size_t resetlength = 0;
};
Emergency emergency;

void relay(int sig) {
    const int saved = errno;
    if (terminating(sig)) emergency.lastterminate = sig;
    if (emergency.wakewrite >= 0) {
        const auto byte = static_cast<unsigned char>(sig);
        [[maybe_unused]] const auto n = write(emergency.wakewrite, &byte, 1);  // full pipe: already woken
    }
    errno = saved;
}

void crash(int sig) {
    if (emergency.armed) {
        emergency.armed = 0;
        [[maybe_unused]] const auto n = write(emergency.fd, emergency.reset.data(), emergency.resetlength);
        if (emergency.havesaved) tcsetattr(emergency.ttyfd, TCSANOW, &emergency.saved);
    }
    // SA_RESETHAND put the default action back and SA_NODEFER leaves the
    // signal unblocked, so this ends the process with the signal's status.
    raise(sig);
}

}  // namespace

SignalRelay::SignalRelay() {
    if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) pipe_ = {-1, -1};
    emergency.wakewrite = pipe_[1];
    emergency.lastterminate = 0;
    std::size_t slot = 0;
    for (int sig : Relayed) {
        // A signal the caller ignores (nohup) stays ignored.
        struct sigaction now{};
        sigaction(sig, nullptr, &now);
        previous_[slot] = now;
        if (now.sa_handler == SIG_IGN) {
            if (sig == SIGTSTP) canstop_ = false;
            ++slot;
            continue;
        }
        struct sigaction sa{};
        sa.sa_handler = relay;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, &previous_[slot++]);
    }
    for (int sig : Crashes) {
        struct sigaction sa{};
        sa.sa_handler = crash;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(sig, &sa, &previous_[slot++]);
    }
}

SignalRelay::~SignalRelay() {
    disarm();
    std::size_t slot = 0;
    for (int sig : Relayed) sigaction(sig, &previous_[slot++], nullptr);
    for (int sig : Crashes) sigaction(sig, &previous_[slot++], nullptr);
    emergency.wakewrite = -1;
    for (int fd : pipe_)
        if (fd >= 0) close(fd);
}

SignalRelay::Notice SignalRelay::drain() {
    Notice notice;
    std::array<unsigned char, 64> bytes{};
    for (;;) {
        const auto n = read(pipe_[0], bytes.data(), bytes.size());
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const int sig = bytes[static_cast<std::size_t>(i)];
            if (sig == SIGWINCH)
                notice.resized = true;
            else if (sig == SIGTSTP)
                notice.suspend = true;
            else if (sig == SIGCONT)
                notice.continued = true;
            else
                notice.terminate = sig;
        }
    }
    // A signal whose byte did not fit in the pipe is still remembered.
    if (notice.terminate == 0) notice.terminate = emergency.lastterminate;
    return notice;
}

void SignalRelay::arm(int fd, std::string_view reset, int ttyfd, const termios* saved) {
    emergency.armed = 0;
    emergency.fd = fd;
    emergency.ttyfd = ttyfd;
    emergency.havesaved = saved != nullptr;
    if (saved != nullptr) emergency.saved = *saved;
    emergency.resetlength = std::min(reset.size(), emergency.reset.size());
    std::memcpy(emergency.reset.data(), reset.data(), emergency.resetlength);
    emergency.armed = 1;
}

void SignalRelay::disarm() { emergency.armed = 0; }

void SignalRelay::holdall() {
    sigset_t all;
    sigemptyset(&all);
    for (int sig : Relayed) sigaddset(&all, sig);
    for (int sig : {SIGTTIN, SIGTTOU, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) sigaddset(&all, sig);
    sigprocmask(SIG_BLOCK, &all, nullptr);
}

bool SignalRelay::canstop() const { return canstop_ && !grouporphaned(); }

void SignalRelay::handback() {
    std::size_t slot = 0;
    for (int sig : Typed) {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(sig, &ignore, &handedback_[slot++]);
    }
}

void SignalRelay::takeback() {
    std::size_t slot = 0;
    for (int sig : Typed) sigaction(sig, &handedback_[slot++], nullptr);
}

void SignalRelay::stop() {
    // SIGCONT stays blocked across the stop, and its pending instance is
    // dropped by ignoring it for a moment: the caller repaints by itself.
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &cont, &before);
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction relayed{};
    sigaction(SIGTSTP, &standard, &relayed);
    raise(SIGTSTP);  // stopped here until SIGCONT (at once in an orphaned process group)
    sigaction(SIGTSTP, &relayed, nullptr);
    struct sigaction ignore = standard;
    ignore.sa_handler = SIG_IGN;
    struct sigaction mine{};
    sigaction(SIGCONT, &ignore, &mine);
    sigaction(SIGCONT, &mine, nullptr);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void SignalRelay::reraise(int sig) {
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);  // not reached for the signals relayed here
}

}  // namespace numerika
