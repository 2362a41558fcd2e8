// Frames: the byte stream a helper program writes on its standard output.
// A frame is one kind byte, the length of the rest as a 32-bit
// little-endian number, and the rest: a run of fields, each a 32-bit
// little-endian length and that many bytes. The reader trusts nothing of
// it: every length is checked against what is left and against a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numerika {

inline constexpr std::size_t FrameHeaderSize = 5;
inline constexpr std::size_t FieldHeaderSize = 4;
inline constexpr std::uint32_t MaxFrameSize = 16u << 20;  // bytes after the header

struct Frame {
    char kind = 0;
    std::vector<std::string> fields;
};

// Appends the frame's bytes to out.
void appendframe(std::string& out, char kind, const std::vector<std::string_view>& fields);

// Reads the frames of a stream one after another.
class FrameReader {
public:
    explicit FrameReader(std::string_view bytes) : rest_(bytes) {}
    // The next frame; nothing at the end of the stream or at the first
    // malformed frame, which error() then describes.
    std::optional<Frame> next();
    const std::string& error() const { return error_; }

private:
    std::string_view rest_;
    std::size_t offset_ = 0;  // of rest_ in the stream, for the message
    std::string error_;
};

}  // namespace numerika
