// The checksum of the hand-over envelope and of the SharedBlock: 32-bit
// FNV-1a, cheap and enough to tell a flipped, cut or foreign block.
#pragma once

#include <cstdint>
#include <span>

namespace numerika {

std::uint32_t fnv1a(std::span<const std::uint8_t> bytes);

}  // namespace numerika
