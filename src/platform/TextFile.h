// Text files by line (code page 437 bytes, lines ended by CR LF or LF) and
// whole files replaced atomically: written to a temporary beside the target,
// fsynced, renamed over it, and the directory fsynced, so the old file
// stays intact until the rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numerika {

// The lines of a text file without their terminators (CR LF or LF; a lone
// CR before the LF is dropped). A last line without a terminator counts; a
// file ending in a terminator has no extra empty line. An end-of-file
// mark (code 26) ends the text. Nothing when the file cannot be read or
// is larger than maxbytes.
std::optional<std::vector<std::string>> readlines(const std::string& path,
                                                  std::size_t maxbytes = 16 * 1024 * 1024);

// The whole file as bytes, bounded as above.
std::optional<std::vector<std::uint8_t>> readfilebytes(const std::string& path,
                                                       std::size_t maxbytes = 16 * 1024 * 1024);

// Replaces path with exactly these bytes, atomically (see above). The
// temporary is path + ".tmp"; it is removed when anything fails, and the
// old file is then untouched.
bool writefileatomically(const std::string& path, std::span<const std::uint8_t> bytes);
bool writefileatomically(const std::string& path, std::string_view bytes);

// Creates or empties path and writes exactly these bytes to it, synced:
// for a temporary that a later rename puts in place. False when any of it
// failed (what was written then stays for the caller to remove).
bool writefiledurably(const std::string& path, std::span<const std::uint8_t> bytes);

// Replaces path with the lines, each ended by CR LF, atomically.
bool writelinesatomically(const std::string& path, const std::vector<std::string>& lines);

// A buffered text output stream (printouts to a disk file or a device),
// closed by the destructor. Not atomic: for files that are written as a
// stream and may be cut short.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Creates or truncates the file (or appends to it); false on failure.
    bool open(const std::string& path, bool append = false);
    bool isopen() const { return fd_ >= 0; }
    // False once any write has failed; later writes are then dropped.
    bool write(std::string_view bytes);
    bool writeline(std::string_view line) { return write(line) && write("\r\n"); }
    bool flush();
    // Flushes and closes; false when anything written was lost.
    bool close();
    bool good() const { return good_; }

private:
    bool writeout(std::string_view bytes);  // the one place bytes reach the file

    int fd_ = -1;
    bool good_ = true;
    std::string path_;
    std::string pending_;
};

}  // namespace numerika
