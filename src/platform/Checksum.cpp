// FNV-1a, 32 bits.
#include "platform/Checksum.h"

namespace numerika {

// Xors each byte in before multiplying, wrapping at 32 bits; order matters.
std::uint32_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

}  // namespace numerika
