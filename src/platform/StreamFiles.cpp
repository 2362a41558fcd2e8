// Standard output, replacing files and standard input over POSIX calls.
#include "platform/StreamFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/WriteGate.h"
#include "platform/FileSystem.h"

namespace numerika {

namespace {

// Collects output in memory and passes it to a descriptor in larger blocks, either to a standard
// stream or to a temporary that takes the target's name at the end. Both sinks append to a pending
// string, send it on at this size and refuse further bytes after a failure. A replacing file is
// opened, written and finished in that order; destroyed before that, it is discarded.
constexpr std::size_t StreamBuffer = 64 * 1024;

bool writeall(int fd, const std::string& path, std::string_view bytes) {
    if (writeverdict(path, -1, bytes.size()) == WriteVerdict::Fail) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        // A short write goes on from done, but a result of 0 is a failure, or the loop might never
        // end.
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

// Where a name that does not exist yet will be made: a symbolic link that
// points at no file is followed (as far as 40 links), so that the export
// lands where the link points and the link stays.
std::string linktarget(std::string name) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(name.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) break;
        to.resize(static_cast<std::size_t>(n));
        const auto slash = name.rfind('/');
        name = to.starts_with('/') || slash == std::string::npos ? to : name.substr(0, slash + 1) + to;
    }
    return name;
}

}  // namespace

StandardOutput::~StandardOutput() { finish(); }

bool StandardOutput::write(std::string_view bytes) {
    if (!good_) return false;
    pending_ += bytes;
    if (channel_ == Channel::Error || pending_.size() >= StreamBuffer) return finish();
    return good_;
}

bool StandardOutput::finish() {
    const int fd = channel_ == Channel::Error ? STDERR_FILENO : STDOUT_FILENO;
    // The pending bytes are dropped even after a failure, so the destructor does not send them
    // again.
    if (good_ && !pending_.empty()) good_ = writeall(fd, "-", pending_);
    pending_.clear();
    return good_;
}

NamedOutputFile::~NamedOutputFile() { abandon(); }

std::string NamedOutputFile::open(const std::string& name) {
    abandon();
    struct stat st{};
    const bool exists = ::stat(name.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        mode_ = Mode::Stream;
        path_ = name;
        temp_.clear();
        // Opened without waiting (a FIFO without a reader, a line without
        // carrier), then written with waiting, as a stream is.
        do {
            fd_ = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) return errno == ENXIO ? "no process reads it" : std::strerror(errno);
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
        good_ = true;
        return {};
    }
    path_ = exists ? canonicalpath(name) : linktarget(name);
    hadtarget_ = exists;
    owner_ = exists ? st.st_uid : 0;
    group_ = exists ? st.st_gid : 0;
    permissions_ = exists ? (st.st_mode & 07777) : 0;
    mode_ = exists && st.st_nlink > 1 ? Mode::InPlace : Mode::Replace;
    // The temporary is a name nobody holds (name.tmp, then name.tmp2, ...):
    // a file of the user's beside the target is never truncated or removed.
    for (int n = 1;; ++n) {
        temp_ = path_ + ".tmp" + (n == 1 ? std::string() : std::to_string(n));
        do {
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0 || errno != EEXIST || n == 1000) break;
    }
    if (fd_ < 0) {
        const int why = errno;
        temp_.clear();
        return std::strerror(why);
    }
    good_ = true;
    return {};
}

bool NamedOutputFile::flush() {
    if (good_ && !pending_.empty()) good_ = writeall(fd_, mode_ == Mode::Stream ? path_ : temp_, pending_);
    pending_.clear();
    return good_;
}

bool NamedOutputFile::write(std::string_view bytes) {
    if (!good_) return false;
    pending_ += bytes;
    return pending_.size() < StreamBuffer || flush();
}

// The finished temporary copied over the target's own bytes, then cut to
// its length: the target keeps its inode, its links and its owner.
bool NamedOutputFile::copyintotarget() {
    int in, out;
    do {
        in = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    } while (in < 0 && errno == EINTR);
    if (in < 0) return false;
    do {
        out = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (out < 0 && errno == EINTR);
    bool ok = out >= 0;
    std::int64_t total = 0;
    char chunk[64 * 1024];
    while (ok) {
        const ssize_t r = ::read(in, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            ok = r == 0;
            break;
        }
        ok = writeall(out, path_, std::string_view(chunk, static_cast<std::size_t>(r)));
        total += r;
    }
    ok = ok && ::ftruncate(out, static_cast<off_t>(total)) == 0 && !stepfails(FileStep::Sync, path_) &&
         ::fsync(out) == 0;
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    return ok;
}

bool NamedOutputFile::finish() {
    if (fd_ < 0) return false;
    if (mode_ == Mode::Stream) {
        const bool written = flush();
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        good_ = false;
        return written && closed;
    }
    bool ok = flush() && !stepfails(FileStep::Sync, temp_) && ::fsync(fd_) == 0;
    // The temporary takes the old file's owner and mode; where the owner
    // cannot be given (not the owner's own process), the file is written
    // in place instead.
    if (ok && hadtarget_ && mode_ == Mode::Replace) {
        struct stat st{};
        if (::fstat(fd_, &st) == 0 && (st.st_uid != owner_ || st.st_gid != group_) &&
            ::fchown(fd_, owner_, group_) != 0)
            mode_ = Mode::InPlace;
        else
            ok = ::fchmod(fd_, permissions_) == 0;
    }
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    good_ = false;
    if (ok && mode_ == Mode::Replace) {
        ok = renamefile(temp_, path_);
        if (ok) syncdirectoryof(path_);
    } else if (ok) {
        ok = copyintotarget();
    }
    // Once renamed the name is no longer ours to remove.
    if (!(ok && mode_ == Mode::Replace)) deletefile(temp_);
    temp_.clear();
    return ok;
}

void NamedOutputFile::abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) deletefile(temp_);
    good_ = false;
    pending_.clear();
}

std::optional<std::string> readstandardinput(std::size_t maxbytes) {
    std::string text;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t r = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return std::nullopt;
        if (r == 0) break;
        // Tested before appending; exactly maxbytes is still accepted.
        if (text.size() + static_cast<std::size_t>(r) > maxbytes) return std::nullopt;
        text.append(chunk, static_cast<std::size_t>(r));
    }
    return text;
}

}  // namespace numerika
