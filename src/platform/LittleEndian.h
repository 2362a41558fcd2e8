// Little-endian 16- and 32-bit integers in byte buffers: the byte order of
// every data, index and hand-over file. The caller guarantees the room.
#pragma once

#include <cstdint>
#include <vector>

namespace numerika {

constexpr std::uint16_t loadle16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
constexpr std::uint32_t loadle32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(loadle16(p)) | (static_cast<std::uint32_t>(loadle16(p + 2)) << 16);
}
// The signed numbers of the files (two's complement).
constexpr std::int16_t loadle16signed(const std::uint8_t* p) { return static_cast<std::int16_t>(loadle16(p)); }
constexpr std::int32_t loadle32signed(const std::uint8_t* p) { return static_cast<std::int32_t>(loadle32(p)); }

constexpr void storele16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void storele32(std::uint8_t* p, std::uint32_t v) {
    storele16(p, static_cast<std::uint16_t>(v & 0xFFFF));
    storele16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

inline void appendle16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void appendle32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    appendle16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    appendle16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace numerika
