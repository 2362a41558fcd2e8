// How a program finds its siblings and how the hand-over envelope travels:
// an anonymous memory file (memfd) inherited across execv, named by the
// environment variable NUMERIKA_HANDOVER as "fd:device:inode". Nothing is
// written to disk, and the receiver checks that the descriptor really is
// that file before it reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace numerika {

inline constexpr const char* HandoverVariable = "NUMERIKA_HANDOVER";

// A name without '/' is taken from the directory of the running executable
// (/proc/self/exe), never from the search path or the current directory; a
// drive and backslash directory prefix ("C:\\NUMERIKA\\") before it is dropped. A name
// ending in ".exe" that is not there is tried without the suffix.
std::string siblingpath(const std::string& program);

// Why the program at path may not be started in place of this one, or ""
// when it may: it must be a regular executable file named as one of the
// four programs (numerika, nummain, numprint, numsort), so a ProgramPath in
// the settings cannot make the chain run anything else.
std::string programproblem(const std::string& path);

// The envelope posted for the next program. Keeps the descriptor and the
// variable until the process is replaced; if it is not, the destructor
// withdraws both.
class PostedHandover {
public:
    explicit PostedHandover(std::span<const std::uint8_t> envelope);
    PostedHandover(const PostedHandover&) = delete;
    PostedHandover& operator=(const PostedHandover&) = delete;
    ~PostedHandover();
    bool posted() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Reads the envelope posted by the program that started this one, once:
// the variable is removed and the descriptor closed, so neither reaches a
// further child. Nothing when absent, foreign or unreadable.
std::optional<std::vector<std::uint8_t>> takehandover();

}  // namespace numerika
