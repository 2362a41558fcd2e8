// runchild: posix_spawn with both outputs on pipes, read through poll() so
// neither pipe can fill and stall the child while the other is read.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace numerika {

namespace {

// Both ends of a pipe, closed when it goes out of scope.
struct Pipe {
    int read = -1, write = -1;
    Pipe() = default;
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeread();
        closewrite();
    }
    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    void closeread() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void closewrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Appends what the pipe holds to into, keeping at most limit bytes; false
// at the end of the pipe (or an error other than an interruption).
bool drain(int fd, std::string& into, std::size_t limit, bool& cut) {
    std::array<char, 64 * 1024> buffer;
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    const std::size_t room = limit - std::min(limit, into.size());
    const std::size_t keep = std::min(room, static_cast<std::size_t>(n));
    into.append(buffer.data(), keep);
    if (keep < static_cast<std::size_t>(n)) cut = true;
    return true;
}

}  // namespace

std::string ChildRun::ending() const {
    if (!started) return "not started: " + why;
    if (signal != 0) {
        const char* name = ::strsignal(signal);
        return "signal " + std::to_string(signal) + (name != nullptr ? " (" + std::string(name) + ")" : "");
    }
    if (outputcut) return "more output than allowed";
    return "exit status " + std::to_string(exitstatus);
}

ChildRun runchild(const std::string& program, const std::vector<std::string>& arguments, ChildLimits limits) {
    ChildRun run;
    Pipe out, err;
    if (!out.open() || !err.open()) {
        run.why = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    // The child starts with the default signal dispositions and an empty
    // mask, whatever the calling program set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    out.closewrite();
    err.closewrite();
    if (spawned != 0) {
        run.why = program + ": " + std::strerror(spawned);
        return run;
    }
    run.started = true;

    bool outopen = true, erropen = true, errcut = false;
    while (outopen || erropen) {
        std::array<pollfd, 2> fds{{{outopen ? out.read : -1, POLLIN, 0}, {erropen ? err.read : -1, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (outopen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            outopen = drain(out.read, run.output, limits.output, run.outputcut);
            if (run.outputcut) {
                ::kill(pid, SIGKILL);
                outopen = false;
            }
        }
        if (erropen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            erropen = drain(err.read, run.errors, limits.errors, errcut);
        if (run.outputcut) break;
    }
    // Closing our ends first: a child still writing gets EPIPE, never a wait.
    out.closeread();
    err.closeread();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        run.exitstatus = WEXITSTATUS(status);
    if (run.outputcut) run.signal = 0;  // the kill was ours: said by outputcut
    return run;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMERIKA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NUMERIKA_ADDRESS_SANITIZER 1
#endif

void limitownmemory(std::size_t bytes) {
#ifdef NUMERIKA_ADDRESS_SANITIZER
    (void)bytes;
#else
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

}  // namespace numerika
