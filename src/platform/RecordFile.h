// A fixed-length record file: records numbered from 1, record n at byte
// recordsize x (n - 1), no header. Reads go through a read-ahead buffer so a
// sequential scan costs one system call per 64 KiB; a jump elsewhere reads
// the one record it needs. Records appended one
// after another are held in a write buffer and written in one call per
// 64 KiB, so a pack or a copy costs as few calls as its reads; the held
// records go to the file before any other write, read, sync or flush and
// at close. A write inside the file goes straight through, so a record
// rewritten in place is in the file when write() returns. The descriptor is
// closed (and the held records written) by the destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace numerika {

enum class OpenMode {
    ReadOnly,         // the file must exist; no writes
    ReadWrite,        // the file must exist
    ReadWriteCreate,  // created (empty) when missing
};

class RecordFile {
public:
    static constexpr std::size_t ReadAheadBytes = 64 * 1024;
    // Appended records held before they are written in one call.
    static constexpr std::size_t WriteBehindBytes = 64 * 1024;

    RecordFile() = default;
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Closes any file open before. False when the file cannot be opened
    // (missing for ReadOnly/ReadWrite, not an ordinary file, no permission).
    bool open(const std::string& path, std::size_t recordsize, OpenMode mode);
    void close();
    bool isopen() const { return fd_ >= 0; }
    bool writable() const { return fd_ >= 0 && writable_; }
    const std::string& path() const { return path_; }
    std::size_t recordsize() const { return recordsize_; }

    // File length in bytes (tracked across our own writes, held ones too).
    std::int64_t lengthbytes() const { return length_; }
    // Whole records only: lengthbytes / recordsize, rounded down.
    std::int64_t count() const;
    // Records that have at least one byte in the file (whole ones plus a
    // trailing partial one).
    std::int64_t presentrecords() const;
    // Bytes of record n that the file holds: recordsize for a whole record,
    // fewer for a trailing partial one, 0 for n < 1 or past the end.
    std::size_t presentbytes(std::int64_t n) const;

    // Reads record n into out (out.size() must equal recordsize). A trailing
    // partial record is read with its missing bytes set to zero, so its
    // integers read as 0 and a pointer in it points nowhere. False for
    // n < 1, for a record with no byte in the file, a wrong buffer size or
    // a read error; out is then all zero.
    bool read(std::int64_t n, std::span<std::uint8_t> out);

    // Writes record n (bytes.size() must equal recordsize). Allowed for
    // 1 <= n <= presentrecords() + 1: in place, over a partial record, or
    // one record past the last present one (appending). Anything further
    // out would leave a hole and is refused. False on refusal, read-only
    // mode or a failed or short write, this record's or that of records
    // held before it (which are then not in the file either).
    bool write(std::int64_t n, std::span<const std::uint8_t> bytes);

    // Writes the held records and drops the read-ahead buffer. False when
    // a write of held records failed, here or since the last report.
    bool flush();
    // flush, then fsync: the records written so far reach the disk.
    bool sync();
    // Reads the whole file into the read buffer, where every later read of
    // a record finds it without a system call until the next write. For
    // reads all over a file that fits in memory (records in index order).
    bool readwhole();
    // Gives back the memory of readwhole; later reads use the read-ahead
    // buffer again.
    void dropwhole();
    // The bytes readwhole holds (the whole file), or nothing when it holds
    // none; valid until the next read outside them, write or dropwhole.
    std::span<const std::uint8_t> wholebytes() const;

private:
    // A record written straight to the file (after its verdict).
    bool writeat(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // The single place a byte is written to the file: the bytes written.
    std::size_t writeall(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Writes the held records; false (and the file cut back to its last
    // whole record) when they did not all reach it.
    bool writeheld();
    bool fill(std::int64_t offset, std::size_t bytes);

    int fd_ = -1;
    bool writable_ = false;
    std::string path_;
    std::size_t recordsize_ = 0;
    std::int64_t length_ = 0;
    std::vector<std::uint8_t> buffer_;  // bytes read from bufferstart_
    std::int64_t bufferstart_ = 0;
    std::vector<std::uint8_t> held_;  // appended records, to go at heldstart_
    std::int64_t heldstart_ = 0;
    bool heldfailed_ = false;  // held records were lost and nobody was told yet
};

}  // namespace numerika
