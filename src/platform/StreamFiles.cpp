// Standard output, replacing files and standard input over POSIX calls.
#include "platform/StreamFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/WriteGate.h"
#include "platform/FileSystem.h"

namespace numerika {

namespace {

constexpr std::size_t StreamBuffer = 64 * 1024;

bool writeall(int fd, const std::string& path, std::string_view bytes) {
    if (writeverdict(path, -1, bytes.size()) == WriteVerdict::Fail) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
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
    if (good_ && !pending_.empty()) good_ = writeall(fd, "-", pending_);
    pending_.clear();
    return good_;
}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::open(const std::string& path) {
    discard();
    path_ = path;
    temp_ = path + ".tmp";
    do {
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    good_ = fd_ >= 0;
    return good_;
}

bool ReplacingFile::flush() {
    if (good_ && !pending_.empty()) good_ = writeall(fd_, temp_, pending_);
    pending_.clear();
    return good_;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (!good_) return false;
    pending_ += bytes;
    return pending_.size() < StreamBuffer || flush();
}

bool ReplacingFile::finish() {
    if (fd_ < 0) return false;
    const bool written = flush() && !stepfails(FileStep::Sync, temp_) && ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed || !renamefile(temp_, path_)) {
        good_ = false;
        deletefile(temp_);
        return false;
    }
    syncdirectoryof(path_);
    good_ = false;  // finished: later writes are refused
    return true;
}

void ReplacingFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    deletefile(temp_);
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
        if (text.size() + static_cast<std::size_t>(r) > maxbytes) return std::nullopt;
        text.append(chunk, static_cast<std::size_t>(r));
    }
    return text;
}

}  // namespace numerika
