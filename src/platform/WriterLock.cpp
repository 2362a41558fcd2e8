// flock on the data directory's lock file, handed down the program chain.
#include "platform/WriterLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace numerika {

namespace {

std::string directoryname(const std::string& datadir) {
    return datadir.empty() ? std::string(".") : datadir;
}

std::string lockpath(const std::string& datadir) {
    std::string path = datadir;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path + WriterLockFileName;
}

struct Identity {
    unsigned long long dev = 0;
    unsigned long long ino = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityof(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

void setvariable(const char* kind, const Identity& id) {
    std::array<char, 96> value{};
    std::snprintf(value.data(), value.size(), "%s:%llu:%llu", kind, id.dev, id.ino);
    setenv(WriterLockVariable, value.data(), 1);
}

// The inherited variable, split: "fd:dev:ino" for a held lock, "ro:dev:ino"
// (the data directory) for a chain that browses read-only.
struct Inherited {
    bool readonly = false;
    int fd = -1;
    Identity id;
};

bool parseinherited(Inherited& in) {
    const char* value = std::getenv(WriterLockVariable);
    if (value == nullptr) return false;
    if (std::sscanf(value, "ro:%llu:%llu", &in.id.dev, &in.id.ino) == 2) {
        in.readonly = true;
        return true;
    }
    return std::sscanf(value, "%d:%llu:%llu", &in.fd, &in.id.dev, &in.id.ino) == 3 && in.fd >= 3;
}

int readpid(int fd) {
    std::array<char, 32> text{};
    const auto n = pread(fd, text.data(), text.size() - 1, 0);
    if (n <= 0) return 0;
    const long pid = std::strtol(text.data(), nullptr, 10);
    return pid > 0 && pid < (1L << 30) ? static_cast<int>(pid) : 0;
}

void writepid(int fd) {
    std::array<char, 32> text{};
    const int n = std::snprintf(text.data(), text.size(), "%d\n", static_cast<int>(getpid()));
    // The id is only a courtesy for the other window's message: the lock
    // itself is the flock, so a failed write changes nothing.
    if (ftruncate(fd, 0) != 0) return;
    const auto written = pwrite(fd, text.data(), static_cast<std::size_t>(n), 0);
    static_cast<void>(written);
}

}  // namespace

WriterLock::WriterLock(WriterLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, {})) {}

WriterLock& WriterLock::operator=(WriterLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, {});
    }
    return *this;
}

WriterLock::~WriterLock() { release(); }

void WriterLock::release() {
    if (fd_ < 0) return;
    Inherited in;
    if (parseinherited(in) && !in.readonly && in.fd == fd_) unsetenv(WriterLockVariable);
    close(fd_);
    fd_ = -1;
}

WriterLock WriterLock::acquire(const std::string& datadir) {
    WriterLock lock;
    const std::string path = lockpath(datadir);
    struct stat dirst{};
    const bool havedir = ::stat(directoryname(datadir).c_str(), &dirst) == 0;

    Inherited in;
    if (parseinherited(in)) {
        if (in.readonly) {
            if (havedir && identityof(dirst) == in.id) {
                lock.state_.readonly = true;
                return lock;
            }
        } else {
            // Only our own lock file is adopted: a stray variable must not
            // make the program keep or close its terminal or anything else.
            struct stat fdst{}, filest{};
            const bool ours = fstat(in.fd, &fdst) == 0 && S_ISREG(fdst.st_mode) && identityof(fdst) == in.id;
            if (ours && ::stat(path.c_str(), &filest) == 0 && identityof(filest) == in.id &&
                flock(in.fd, LOCK_EX | LOCK_NB) == 0) {
                lock.fd_ = in.fd;
                lock.state_.held = true;
                return lock;
            }
            // Another data base's lock, inherited: this program does not
            // write that one, so it lets it go.
            if (ours) close(in.fd);
        }
        unsetenv(WriterLockVariable);
    }

    // The lock file is written (truncated, then the id), so it must be a file
    // of its own: a symbolic link or a device planted under its name would
    // have that write land on whatever it names.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        lock.state_.error = errno == ELOOP ? std::string(WriterLockFileName) + " is a symbolic link"
                                           : std::strerror(errno);
        return lock;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.state_.error = std::string(WriterLockFileName) + " is not an ordinary file";
        close(fd);
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            lock.state_.otherpid = readpid(fd);
        else
            lock.state_.error = std::strerror(errno);
        close(fd);
        return lock;
    }
    writepid(fd);
    setvariable(std::to_string(fd).c_str(), identityof(st));
    lock.fd_ = fd;
    lock.state_.held = true;
    return lock;
}

void WriterLock::passreadonly(const std::string& datadir) {
    release();
    state_ = LockState{};
    state_.readonly = true;
    struct stat dirst{};
    if (::stat(directoryname(datadir).c_str(), &dirst) == 0) setvariable("ro", identityof(dirst));
}

}  // namespace numerika
