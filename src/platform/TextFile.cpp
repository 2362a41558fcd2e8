// Text files by line, whole-file reads, atomic replacement and a buffered
// text writer, over POSIX descriptors.
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/WriteGate.h"
#include "platform/FileSystem.h"

namespace numerika {

namespace {

// Owns one descriptor and closes it on each way out of a function; -1 stands for none. Copying is
// deleted because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // The member is set to -1 before the close, so the destructor cannot close a number that may
    // by then belong to another file. Unlike the destructor, this reports a failed close; with
    // nothing held it returns true.
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// O_NONBLOCK: a pipe or a device under the name must not hold the open
// for ever; the callers then refuse whatever is not an ordinary file (on
// one, the flag changes nothing).
int openretry(const char* path, int flags, mode_t mode = 0666) {  // the umask decides who else may write
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Every byte written by this file goes through here (fault choke point).
bool writeall(int fd, const std::string& path, const std::uint8_t* data, std::size_t size) {
    // The gate is asked once per call, not per ::write, and also when size is 0. Only Fail matters
    // here: nothing is held back at this level, so Now and Go act alike.
    if (writeverdict(path, -1, size) == WriteVerdict::Fail) return false;
    std::size_t done = 0;
    while (done < size) {
        // A write may take only part of the bytes: if 60 of 100 go, the next turn offers the 40
        // from data + 60. A result of 0 counts as failure, otherwise the loop could spin for ever.
        const ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readfilebytes(const std::string& path,
                                                       std::size_t maxbytes) {
    Fd fd(openretry(path.c_str(), O_RDONLY));
    if (fd.get() < 0) return std::nullopt;
    struct stat st{};
    // The check is made on the open descriptor, not the path, so the file examined is the one
    // read.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (static_cast<std::uint64_t>(st.st_size) > maxbytes) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t r = ::read(fd.get(), chunk, sizeof chunk);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return std::nullopt;
        if (r == 0) break;
        // The size from fstat is only an early refusal and a reserve hint. The file may grow while
        // it is read, so the bound is checked again per chunk; exactly maxbytes is still accepted.
        if (bytes.size() + static_cast<std::size_t>(r) > maxbytes) return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + r);
    }
    return bytes;
}

std::optional<std::vector<std::string>> readlines(const std::string& path, std::size_t maxbytes) {
    const auto bytes = readfilebytes(path, maxbytes);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // characters since the last terminator
    for (const std::uint8_t b : *bytes) {
        // Text before the mark on an unfinished line is kept: the check after the loop adds it.
        if (b == 26) break;  // end-of-file mark (character 26)
        if (b == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is emptied before the next line
            // is gathered.
            line.clear();
            open = false;
        } else {
            line.push_back(static_cast<char>(b));
            open = true;
        }
    }
    // "a\r\nb" gives "a" and "b", while "a\r\n" gives only "a", because open is false after a
    // terminator.
    if (open) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool writefileatomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return false;
    const std::string temp = path + ".tmp";
    if (!writefiledurably(temp, bytes) || !renamefile(temp, path)) {
        deletefile(temp);
        return false;
    }
    // The new name is durable only once the directory entry is.
    syncdirectoryof(path);
    return true;
}

bool writefiledurably(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return false;
    Fd fd(openretry(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC));
    if (fd.get() < 0) return false;
    // The order matters: all bytes, then fsync, then close, and the first failure skips the rest.
    // The Fd destructor closes the descriptor if the chain stops early.
    return writeall(fd.get(), path, bytes.data(), bytes.size()) && !stepfails(FileStep::Sync, path) &&
           ::fsync(fd.get()) == 0 && fd.close();
}

bool writefileatomically(const std::string& path, std::string_view bytes) {
    return writefileatomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size()));
}

bool writelinesatomically(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return writefileatomically(path, std::string_view(text));
}

// ---- TextWriter ------------------------------------------------------------

namespace {
constexpr std::size_t WriterBuffer = 16 * 1024;
}

TextWriter::~TextWriter() { close(); }

// The default member values give fd_ = -1, so the close() inside the assignment finds nothing to
// close.
TextWriter::TextWriter(TextWriter&& other) noexcept { *this = std::move(other); }

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        // An earlier write failure moves along with the stream, so the new owner still reports it.
        good_ = other.good_;
        path_ = std::move(other.path_);
        pending_ = std::move(other.pending_);
        other.pending_.clear();
    }
    return *this;
}

bool TextWriter::open(const std::string& path, bool append) {
    close();
    const int flags = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);
    fd_ = openretry(path.c_str(), flags);
    good_ = fd_ >= 0;
    path_ = path;
    pending_.clear();
    return good_;
}

bool TextWriter::writeout(std::string_view bytes) {
    return writeall(fd_, path_, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    bytes.size());
}

bool TextWriter::write(std::string_view bytes) {
    if (fd_ < 0 || !good_) return false;
    pending_ += bytes;
    // The new bytes join the buffer before the test, so 16000 held plus 500 more go out as one
    // piece of 16500.
    if (pending_.size() >= WriterBuffer) return flush();
    return true;
}

bool TextWriter::flush() {
    if (fd_ < 0 || !good_) return false;
    if (!pending_.empty()) {
        good_ = writeout(pending_);
        // The buffer is emptied even after a failure: part of it may already be in the file, and a
        // retry would repeat those bytes. good_ then stays false until the next open().
        pending_.clear();
    }
    return good_;
}

bool TextWriter::close() {
    if (fd_ < 0) return good_;
    // The result is not needed here, as flush() records a failure in good_. The descriptor is
    // closed either way, and a second close() returns the same answer.
    flush();
    if (::close(fd_) != 0) good_ = false;
    fd_ = -1;
    pending_.clear();
    return good_;
}

}  // namespace numerika
