// Framing for the hand-over targets. Both envelopes carry an FNV-1a
// checksum, which random bytes almost never match, so an input whose first
// byte is odd is taken as the inside of an envelope and given a correct
// frame: the parser then gets past the checksum to the fields. An input
// whose first byte is even is handed to the parser as it is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace numerika::fuzz {

inline std::uint32_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

inline void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace numerika::fuzz
