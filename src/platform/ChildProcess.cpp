// runchildren: posix_spawn with both outputs of each child on pipes, all
// read through one poll() so that no pipe can fill and stall its child
// while another is read.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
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
    if (timedout) {
        const auto ms = allowed.count();
        return "no end within " + std::to_string(ms / 1000) + (ms % 1000 != 0 ? "." + std::to_string(ms % 1000 / 100) : "") +
               " s";
    }
    if (outputcut) return "more output than allowed";
    return "exit status " + std::to_string(exitstatus);
}

// A started child: its pid, the read ends of its two pipes, what it wrote.
struct ChildGroup::Running {
    pid_t pid = -1;
    Pipe out, err;
    bool outopen = false, erropen = false, errcut = false, finished = false;
    std::chrono::steady_clock::time_point deadline;
    ChildRun run;
};

namespace {

void start(const ChildCommand& command, ChildGroup::Running& child) {
    ChildRun& run = child.run;
    if (!child.out.open() || !child.err.open()) {
        run.why = std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, child.out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, child.err.write, 2);
    // The child starts with the default signal dispositions and an empty
    // mask, whatever the calling program set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A process group of its own, so that a child that hangs is killed
    // together with anything it started that still holds its outputs.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const std::string& a : command.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int spawned =
        ::posix_spawn(&child.pid, command.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    child.out.closewrite();
    child.err.closewrite();
    if (spawned != 0) {
        run.why = command.program + ": " + std::strerror(spawned);
        child.out.closeread();
        child.err.closeread();
        return;
    }
    run.started = true;
    child.outopen = child.erropen = true;
}

// Milliseconds left until deadline for poll(), at least 0.
int remaining(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1'000'000'000));
}

void killovertime(ChildGroup::Running& child, std::chrono::milliseconds allowed) {
    ::kill(-child.pid, SIGKILL);
    ::kill(child.pid, SIGKILL);  // should it have left its group
    child.run.timedout = true;
    child.run.allowed = allowed;
    child.outopen = child.erropen = false;
}

// Waits for a child whose outputs are closed to end, until its deadline;
// false when it has not. Without pidfd_open the wait is waitpid's own.
bool endswithin(pid_t pid, std::chrono::steady_clock::time_point deadline) {
#ifdef SYS_pidfd_open
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return true;
    pollfd p{fd, POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, remaining(deadline))) < 0 && errno == EINTR) {
    }
    ::close(fd);
    return n != 0;
#else
    (void)pid;
    (void)deadline;
    return true;
#endif
}

}  // namespace

ChildGroup::ChildGroup(const std::vector<ChildCommand>& commands, ChildLimits limits) : limits_(limits) {
    for (const ChildCommand& c : commands) {
        children_.push_back(std::make_unique<Running>());
        children_.back()->deadline = std::chrono::steady_clock::now() + limits_.time;
        start(c, *children_.back());
    }
}

ChildGroup::~ChildGroup() {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->finished) finish(i);
}

void ChildGroup::collect(Running* until) {
    std::vector<pollfd> fds;
    for (;;) {
        if (until != nullptr && !until->outopen && !until->erropen) return;
        fds.clear();
        bool any = false;
        for (const auto& c : children_) {
            fds.push_back({c->outopen ? c->out.read : -1, POLLIN, 0});
            fds.push_back({c->erropen ? c->err.read : -1, POLLIN, 0});
            any = any || c->outopen || c->erropen;
        }
        if (!any) return;
        // Only the child waited for is held to its time here; the others
        // are read meanwhile and held to theirs when they are waited for.
        const int ready = ::poll(fds.data(), fds.size(), until != nullptr ? remaining(until->deadline) : -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Past its time, even one that still writes (a flood of complaints
        // is read and dropped, never ending the wait by itself).
        if (until != nullptr && (ready == 0 || remaining(until->deadline) == 0)) {
            killovertime(*until, limits_.time);
            return;
        }
        constexpr short readable = POLLIN | POLLHUP | POLLERR;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Running& c = *children_[i];
            if (c.outopen && (fds[2 * i].revents & readable) != 0) {
                c.outopen = drain(c.out.read, c.run.output, limits_.output, c.run.outputcut);
                if (c.run.outputcut) {
                    ::kill(c.pid, SIGKILL);
                    c.outopen = c.erropen = false;
                }
            }
            if (c.erropen && (fds[2 * i + 1].revents & readable) != 0)
                c.erropen = drain(c.err.read, c.run.errors, limits_.errors, c.errcut);
        }
    }
}

ChildRun ChildGroup::finish(std::size_t index) {
    Running& c = *children_[index];
    if (c.finished) return {};
    collect(&c);
    c.finished = true;
    // Closing our ends first: a child still writing gets EPIPE, never a wait.
    c.out.closeread();
    c.err.closeread();
    if (c.run.started) {
        if (!c.run.timedout && !c.run.outputcut && !endswithin(c.pid, c.deadline)) killovertime(c, limits_.time);
        int status = 0;
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A kill for too much output or too long a run is said by outputcut
        // or timedout.
        if (WIFSIGNALED(status) && !c.run.outputcut && !c.run.timedout)
            c.run.signal = WTERMSIG(status);
        else if (WIFEXITED(status))
            c.run.exitstatus = WEXITSTATUS(status);
    }
    return std::move(c.run);
}

std::vector<ChildRun> runchildren(const std::vector<ChildCommand>& commands, ChildLimits limits) {
    ChildGroup group(commands, limits);
    std::vector<ChildRun> runs;
    for (std::size_t i = 0; i < commands.size(); ++i) runs.push_back(group.finish(i));
    return runs;
}

ChildRun runchild(const std::string& program, const std::vector<std::string>& arguments, ChildLimits limits) {
    return std::move(runchildren({{program, arguments}}, limits).front());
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
