// Printer queue, printer and serial devices, and disk files as output sinks.
// Devices are written without blocking: what they do not take waits in the
// sink until the printout's wait hands it over.
#include "platform/PrinterPorts.h"

#include "platform/WriteGate.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/FileSystem.h"

extern char** environ;

namespace numerika {

namespace {

constexpr std::size_t SinkBuffer = 64 * 1024;

// Holds SIGPIPE back for as long as it lives and takes away one that a write
// to a pipe without a reader raised, so that a reader that went away (a
// closed pipe, a print command that ended) never kills the program.
class PipeGuard {
public:
    PipeGuard() {
        sigemptyset(&pipeonly_);
        sigaddset(&pipeonly_, SIGPIPE);
        sigprocmask(SIG_BLOCK, &pipeonly_, &old_);
    }
    ~PipeGuard() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1 && !sigismember(&old_, SIGPIPE)) {
            const timespec now{0, 0};
            sigtimedwait(&pipeonly_, nullptr, &now);
        }
        sigprocmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

private:
    sigset_t pipeonly_{}, old_{};
};

// Writes what the descriptor takes. A blocking one (a disk file) takes
// everything or fails; a non-blocking one (a device) stops when it is full.
// The bytes taken are removed from the front of bytes; false on an error.
bool writeout(int fd, std::string& bytes) {
    const PipeGuard guard;
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;  // full: the caller waits for room
        } else {
            ok = false;
            break;
        }
    }
    bytes.erase(0, done);
    return ok;
}

// Clears O_NONBLOCK: a disk file is written through.
void blocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// A buffered sink over a descriptor it owns: a disk file written through
// (blocking), or a device that is only handed what it takes (non-blocking).
class DescriptorSink : public OutputSink {
public:
    enum class Kind { File, Device };
    // A sink for a named disk file passes its writes through the test
    // fault hook like every other file write.
    DescriptorSink(int fd, Kind kind, std::string path = {})
        : fd_(fd), kind_(kind), path_(std::move(path)), tty_(kind == Kind::Device && ::isatty(fd) == 1) {}
    ~DescriptorSink() override {
        if (fd_ >= 0 && kind_ == Kind::Device) discard();  // never wait for a device on the way out
        DescriptorSink::finish();
    }

    bool write(std::string_view bytes) override {
        if (fd_ < 0 || !good_) return false;
        pending_ += bytes;
        if (pending_.size() >= SinkBuffer) push();
        return good_;
    }
    bool push() override {
        if (fd_ < 0 || !good_ || pending_.empty()) return good_;
        if (kind_ == Kind::File && !path_.empty() && writeverdict(path_, -1, pending_.size()) == WriteVerdict::Fail) {
            lose();
            return false;
        }
        if (!writeout(fd_, pending_)) lose();
        return good_;
    }
    std::size_t backlog() const override {
        std::size_t queued = 0;
        int n = 0;
        if (tty_ && fd_ >= 0 && ::ioctl(fd_, TIOCOUTQ, &n) == 0 && n > 0) queued = static_cast<std::size_t>(n);
        return pending_.size() + queued;
    }
    int waitdescriptor() const override { return pending_.empty() ? -1 : fd_; }
    void discard() override {
        if (kind_ == Kind::File) return;  // a file keeps what was printed before the cancel
        pending_.clear();
        if (tty_ && fd_ >= 0) ::tcflush(fd_, TCOFLUSH);  // else close() waits for the line to drain
    }
    bool finish() override {
        if (fd_ >= 0) {
            push();
            if (!pending_.empty()) {  // a device that did not take it all
                good_ = false;
                discard();
            }
            if (::close(std::exchange(fd_, -1)) != 0) good_ = false;
        }
        return good_;
    }

protected:
    int descriptor() const { return fd_; }

private:
    void lose() {
        good_ = false;
        pending_.clear();
    }

    int fd_;
    Kind kind_;
    std::string path_;
    bool tty_;
    bool good_ = true;
    std::string pending_;
};

// The print command's standard input; finishing waits for the command and
// takes its exit status as the outcome.
class QueueSink : public DescriptorSink {
public:
    QueueSink(int fd, pid_t pid) : DescriptorSink(fd, Kind::Device), pid_(pid) {}
    ~QueueSink() override {
        discard();
        QueueSink::finish();
    }

    // What the command has not read from its pipe is still waiting too, so
    // that the printout waits for a command that reads slowly with the
    // keyboard watched, rather than in finish().
    std::size_t backlog() const override {
        int inpipe = 0;
        if (descriptor() >= 0 && ::ioctl(descriptor(), FIONREAD, &inpipe) == 0 && inpipe > 0)
            return DescriptorSink::backlog() + static_cast<std::size_t>(inpipe);
        return DescriptorSink::backlog();
    }

    // A cancelled printout is not queued: the command is ended before it
    // sees the end of its input, and finish() then ends at once even when
    // the command reads nothing and never ends by itself.
    void discard() override {
        DescriptorSink::discard();
        if (pid_ > 0 && !cancelled_) {
            ::kill(pid_, SIGTERM);
            cancelled_ = true;
        }
    }

    bool finish() override {
        bool ok = DescriptorSink::finish();
        if (pid_ > 0) {
            int status = 0;
            pid_t r = cancelled_ ? reapwithin(CancelGraceMs, status) : 0;
            if (r == 0 && cancelled_) ::kill(pid_, SIGKILL);  // it would not end
            if (r == 0) {
                do r = ::waitpid(pid_, &status, 0);
                while (r < 0 && errno == EINTR);
            }
            pid_ = -1;
            queued_ = r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        // A cancel is the outcome the user asked for, not a lost printout.
        return ok && (queued_ || cancelled_);
    }

private:
    static constexpr int CancelGraceMs = 500;

    // The command's pid once it has ended within ms, 0 while it runs on.
    pid_t reapwithin(int ms, int& status) const {
        for (int waited = 0;; waited += 10) {
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r != 0 || waited >= ms) return r;
            ::poll(nullptr, 0, 10);
        }
    }

    pid_t pid_;
    bool cancelled_ = false;
    bool queued_ = false;
};

// The command as an executable path: a name with a slash as given, a bare
// name from PATH. Empty when it is not there.
std::string findcommand(const std::string& command) {
    if (command.empty()) return {};
    if (command.find('/') != std::string::npos) return ::access(command.c_str(), X_OK) == 0 ? command : "";
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + command;
        struct stat st{};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

// Starts the print command with a pipe on its standard input and its own
// output sent to /dev/null, so that it never writes over the screen.
std::unique_ptr<OutputSink> startqueue(const std::string& command) {
    const std::string program = findcommand(command);
    if (program.empty()) return nullptr;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string argv0 = command;
    char* argv[] = {argv0.data(), nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (failed != 0) {
        ::close(fds[1]);
        return nullptr;
    }
    const int flags = ::fcntl(fds[1], F_GETFL);
    if (flags >= 0) ::fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
    return std::make_unique<QueueSink>(fds[1], pid);
}

// Opens a device file for writing without waiting for it (a pipe without a
// reader, a busy port fail at once); serial terminals are set up raw.
std::unique_ptr<OutputSink> opendevice(const std::string& path, bool serial) {
    if (path.empty()) return nullptr;
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    if (serial && ::isatty(fd)) {
        termios t{};
        if (::tcgetattr(fd, &t) != 0) {
            ::close(fd);
            return nullptr;
        }
        ::cfmakeraw(&t);
        t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        t.c_cflag |= CS8 | CLOCAL | CREAD;
        t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        ::cfsetispeed(&t, B9600);
        ::cfsetospeed(&t, B9600);
        if (::tcsetattr(fd, TCSANOW, &t) != 0) {
            ::close(fd);
            return nullptr;
        }
    }
    // The device stays non-blocking: the printout waits for it in a poll
    // that also watches the keyboard.
    return std::make_unique<DescriptorSink>(fd, DescriptorSink::Kind::Device, path);
}

bool sameletters(std::string_view a, std::string_view b, bool caseless) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (caseless) {
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<OutputSink> openport(Port port, const PortDevices& devices) {
    switch (port) {
        case Port::LPT1:
            if (auto queue = startqueue(devices.lpcommand)) return queue;
            for (const auto& path : devices.lpt1)
                if (auto sink = opendevice(path, false)) return sink;
            return nullptr;
        case Port::LPT2:
            for (const auto& path : devices.lpt2)
                if (auto sink = opendevice(path, false)) return sink;
            return nullptr;
        case Port::COM1: return opendevice(devices.com1, true);
        case Port::COM2: return opendevice(devices.com2, true);
    }
    return nullptr;
}

bool canwritefile(const std::string& path) {
    if (path.empty()) return false;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    // A new name: make sure it can be made by making it and taking it away.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

std::unique_ptr<OutputSink> createoutputfile(const std::string& path) {
    if (path.empty()) return nullptr;
    struct stat st{};
    // Only an ordinary file or a new name; never truncate through to a device.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    blocking(fd);
    return std::make_unique<DescriptorSink>(fd, DescriptorSink::Kind::File, path);
}

std::string resolveddirectory(const std::string& path) {
    std::string dir = directoryof(path);
    if (dir.empty()) dir = ".";
    char resolved[PATH_MAX];
    if (::realpath(dir.c_str(), resolved) == nullptr) return {};
    return resolved;
}

bool samefile(const std::string& a, const std::string& b, bool caseless) {
    struct stat sa{}, sb{};
    const bool ea = ::stat(a.c_str(), &sa) == 0;
    const bool eb = ::stat(b.c_str(), &sb) == 0;
    if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    const std::string da = resolveddirectory(a);
    if (da.empty() || da != resolveddirectory(b)) return false;
    return sameletters(basenameof(a), basenameof(b), caseless);
}

}  // namespace numerika
