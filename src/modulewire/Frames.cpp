// appendframe and FrameReader::next.
#include "modulewire/Frames.h"

#include "platform/LittleEndian.h"

namespace numerika {

namespace {

// Writes the lowest byte first on any machine: 300 becomes 2C 01 00 00.
void appendlength(std::string& out, std::uint32_t n) {
    std::uint8_t bytes[4];
    storele32(bytes, n);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// The caller has checked that s holds four bytes.
std::uint32_t lengthat(std::string_view s) { return loadle32(reinterpret_cast<const std::uint8_t*>(s.data())); }

}  // namespace

// The body size is summed first because it stands ahead of the fields. Fields "ab" and "" give a
// size of 4 + 2 + 4 + 0 = 10, and 15 bytes with the header.
void appendframe(std::string& out, char kind, const std::vector<std::string_view>& fields) {
    std::size_t size = 0;
    for (const std::string_view f : fields) size += FieldHeaderSize + f.size();
    out.reserve(out.size() + FrameHeaderSize + size);
    out.push_back(kind);
    appendlength(out, static_cast<std::uint32_t>(size));
    for (const std::string_view f : fields) {
        appendlength(out, static_cast<std::uint32_t>(f.size()));
        out.append(f);
    }
}

std::optional<Frame> FrameReader::next() {
    if (!error_.empty() || rest_.empty()) return std::nullopt;
    // Dropping the rest makes the failure final: later calls return nothing and the first message
    // stays.
    const auto fail = [this](const std::string& what) {
        error_ = what + " at byte " + std::to_string(offset_);
        rest_ = {};
        return std::nullopt;
    };
    if (rest_.size() < FrameHeaderSize) return fail("a frame cut short");
    const std::uint32_t size = lengthat(rest_.substr(1));
    if (size > MaxFrameSize) return fail("a frame of " + std::to_string(size) + " bytes");
    // The subtraction cannot wrap, since a whole header was found above.
    if (size > rest_.size() - FrameHeaderSize) return fail("a frame longer than the stream");
    Frame frame;
    frame.kind = rest_[0];
    std::string_view body = rest_.substr(FrameHeaderSize, size);
    // A size of 0 skips the loop and gives a frame without fields.
    while (!body.empty()) {
        if (body.size() < FieldHeaderSize) return fail("a field cut short");
        const std::uint32_t length = lengthat(body);
        if (length > body.size() - FieldHeaderSize) return fail("a field longer than its frame");
        frame.fields.emplace_back(body.substr(FieldHeaderSize, length));
        body.remove_prefix(FieldHeaderSize + length);
    }
    // Moved on only after the whole frame has been taken apart, so an error message gives the byte
    // where the faulty frame starts, even when one of its fields is wrong.
    rest_.remove_prefix(FrameHeaderSize + size);
    offset_ += FrameHeaderSize + size;
    return frame;
}

}  // namespace numerika
