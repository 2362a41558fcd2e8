// Fixed-length record file over a POSIX descriptor with a read-ahead buffer
// and a write buffer for appended records.
#include "platform/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/WriteGate.h"

namespace numerika {

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        writable_ = other.writable_;
        path_ = std::move(other.path_);
        recordsize_ = other.recordsize_;
        length_ = std::exchange(other.length_, 0);
        buffer_ = std::move(other.buffer_);
        bufferstart_ = other.bufferstart_;
        other.buffer_.clear();
        held_ = std::move(other.held_);
        heldstart_ = other.heldstart_;
        other.held_.clear();
        heldfailed_ = std::exchange(other.heldfailed_, false);
    }
    return *this;
}

bool RecordFile::open(const std::string& path, std::size_t recordsize, OpenMode mode) {
    close();
    if (recordsize == 0 || path.empty()) return false;
    // O_NONBLOCK: a pipe or a device under the name must not hold the open
    // for ever; it is refused below (on an ordinary file the flag changes
    // nothing).
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (mode) {
        case OpenMode::ReadOnly: flags |= O_RDONLY; break;
        case OpenMode::ReadWrite: flags |= O_RDWR; break;
        case OpenMode::ReadWriteCreate: flags |= O_RDWR | O_CREAT; break;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);  // the umask decides who else may write
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    writable_ = mode != OpenMode::ReadOnly;
    path_ = path;
    recordsize_ = recordsize;
    length_ = static_cast<std::int64_t>(st.st_size);
    buffer_.clear();
    bufferstart_ = 0;
    return true;
}

// A failure to write held records here has nobody to tell: a writer that
// needs to know syncs before it closes.
void RecordFile::close() {
    if (fd_ >= 0) {
        writeheld();
        ::close(fd_);
    }
    fd_ = -1;
    writable_ = false;
    length_ = 0;
    buffer_.clear();
    bufferstart_ = 0;
    held_.clear();
    heldstart_ = 0;
    heldfailed_ = false;
}

std::int64_t RecordFile::count() const {
    return recordsize_ ? length_ / static_cast<std::int64_t>(recordsize_) : 0;
}

std::int64_t RecordFile::presentrecords() const {
    if (!recordsize_) return 0;
    const auto size = static_cast<std::int64_t>(recordsize_);
    return (length_ + size - 1) / size;
}

std::size_t RecordFile::presentbytes(std::int64_t n) const {
    if (n < 1 || n > presentrecords()) return 0;
    const auto size = static_cast<std::int64_t>(recordsize_);
    const std::int64_t start = (n - 1) * size;
    return static_cast<std::size_t>(std::min(size, length_ - start));
}

// Loads the buffer with up to `bytes` from offset.
bool RecordFile::fill(std::int64_t offset, std::size_t bytes) {
    const auto want = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(bytes), length_ - offset));
    buffer_.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t r = ::pread(fd_, buffer_.data() + got, want - got,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;  // error, or the file shrank under us
        got += static_cast<std::size_t>(r);
    }
    buffer_.resize(got);
    bufferstart_ = offset;
    return got > 0;
}

bool RecordFile::read(std::int64_t n, std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (fd_ < 0 || out.size() != recordsize_) return false;
    if (!writeheld()) heldfailed_ = true;
    const std::size_t present = presentbytes(n);
    if (present == 0) return false;
    const std::int64_t start = (n - 1) * static_cast<std::int64_t>(recordsize_);
    const auto bufend = bufferstart_ + static_cast<std::int64_t>(buffer_.size());
    if (start < bufferstart_ || start + static_cast<std::int64_t>(present) > bufend) {
        // A scan that runs on past the buffer gets the full read-ahead; a
        // jump elsewhere (records in index order, a bisection's probes)
        // reads only the record, so random access pays for the bytes it
        // uses and no more.
        const bool sequential = buffer_.empty() ? start == 0 : start >= bufferstart_ && start <= bufend;
        if (!fill(start, sequential ? ReadAheadBytes : recordsize_)) return false;
    }
    const auto from = static_cast<std::size_t>(start - bufferstart_);
    const std::size_t avail = std::min(present, buffer_.size() - from);
    if (avail < present) {
        std::fill(out.begin(), out.end(), std::uint8_t{0});
        return false;
    }
    std::memcpy(out.data(), buffer_.data() + from, present);
    return true;
}

bool RecordFile::readwhole() {
    if (fd_ < 0) return false;
    if (!writeheld()) heldfailed_ = true;
    buffer_.clear();
    bufferstart_ = 0;
    return length_ == 0 || (fill(0, static_cast<std::size_t>(length_)) &&
                            static_cast<std::int64_t>(buffer_.size()) == length_);
}

std::span<const std::uint8_t> RecordFile::wholebytes() const {
    if (bufferstart_ != 0 || static_cast<std::int64_t>(buffer_.size()) != length_) return {};
    return buffer_;
}

void RecordFile::dropwhole() {
    std::vector<std::uint8_t>().swap(buffer_);
    bufferstart_ = 0;
}

bool RecordFile::write(std::int64_t n, std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || !writable_ || bytes.size() != recordsize_) return false;
    if (n < 1 || n > presentrecords() + 1) return false;
    // Held records lost since the last report fail the next write.
    if (std::exchange(heldfailed_, false)) return false;
    buffer_.clear();
    const std::int64_t start = (n - 1) * static_cast<std::int64_t>(recordsize_);
    if (start != length_) {
        // In place (or after a trailing partial record): what is held goes
        // first, then this record straight to the file.
        if (!writeheld()) return false;
        return writeat(start, bytes);
    }
    const WriteVerdict verdict = writeverdict(path_, start, bytes.size());
    if (verdict == WriteVerdict::Fail) return false;
    if (held_.empty()) {
        held_.reserve(WriteBehindBytes + recordsize_);
        heldstart_ = start;
    }
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    length_ += static_cast<std::int64_t>(bytes.size());
    if (verdict == WriteVerdict::Now || held_.size() >= WriteBehindBytes) return writeheld();
    return true;
}

std::size_t RecordFile::writeall(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    return done;
}

bool RecordFile::writeat(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    buffer_.clear();
    if (writeverdict(path_, offset, bytes.size()) == WriteVerdict::Fail) return false;
    const std::size_t done = writeall(offset, bytes);
    if (done == bytes.size()) {
        length_ = std::max(length_, offset + static_cast<std::int64_t>(done));
        return true;
    }
    // A short write past the old end would leave a torn record that the
    // count (rounded half to even) may take for a whole one: cut it off
    // again. Inside the file a short write leaves the length as it was.
    if (offset + static_cast<std::int64_t>(done) > length_ && ::ftruncate(fd_, static_cast<off_t>(length_)) != 0)
        length_ = offset + static_cast<std::int64_t>(done);
    return false;
}

bool RecordFile::writeheld() {
    if (held_.empty()) return true;
    const std::size_t done = writeall(heldstart_, held_);
    const bool all = done == held_.size();
    held_.clear();
    if (all) return true;
    // The records before the cut are in the file, the rest are lost; a torn
    // one is cut off again, as after a short write of a single record.
    const auto whole = heldstart_ + static_cast<std::int64_t>(done / recordsize_ * recordsize_);
    length_ = ::ftruncate(fd_, static_cast<off_t>(whole)) == 0 ? whole : heldstart_ + static_cast<std::int64_t>(done);
    return false;
}

bool RecordFile::flush() {
    buffer_.clear();
    if (fd_ < 0) return false;
    const bool written = writeheld();
    return !std::exchange(heldfailed_, false) && written;
}

bool RecordFile::sync() { return fd_ >= 0 && flush() && !stepfails(FileStep::Sync, path_) && ::fsync(fd_) == 0; }

}  // namespace numerika
