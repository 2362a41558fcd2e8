// The bound of the memory measure (arraymemory): room for the largest sort
// array (32767 entries of 33 bytes), never the machine's gigabytes. On its
// own so that code which sorts without a screen can offer it.
#pragma once

#include <cstddef>

namespace numerika {

inline constexpr std::size_t ArrayMemoryBound = 1'310'720;

}  // namespace numerika
