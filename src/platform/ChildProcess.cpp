// runchildren: posix_spawn with both outputs of each child on pipes, all
// read through one poll() so that no pipe can fill and stall its child
// while another is read.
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

// A started child: its pid, the read ends of its two pipes, what it wrote.
struct ChildGroup::Running {
    pid_t pid = -1;
    Pipe out, err;
    bool outopen = false, erropen = false, errcut = false, finished = false;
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
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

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

}  // namespace

ChildGroup::ChildGroup(const std::vector<ChildCommand>& commands, ChildLimits limits) : limits_(limits) {
    for (const ChildCommand& c : commands) {
        children_.push_back(std::make_unique<Running>());
        start(c, *children_.back());
    }
}

ChildGroup::~ChildGroup() {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->finished) finish(i);
}

void ChildGroup::collect(const Running* until) {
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
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        constexpr short ready = POLLIN | POLLHUP | POLLERR;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Running& c = *children_[i];
            if (c.outopen && (fds[2 * i].revents & ready) != 0) {
                c.outopen = drain(c.out.read, c.run.output, limits_.output, c.run.outputcut);
                if (c.run.outputcut) {
                    ::kill(c.pid, SIGKILL);
                    c.outopen = c.erropen = false;
                }
            }
            if (c.erropen && (fds[2 * i + 1].revents & ready) != 0)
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
        int status = 0;
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status) && !c.run.outputcut)  // a kill for too much output is said by outputcut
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
