// Files read and written whole as raw bytes or text, for fixtures and for
// checking what a program stored.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numerika::test {

using Bytes = std::vector<std::uint8_t>;

void writebytes(const std::string& path, std::span<const std::uint8_t> bytes);
void writetext(const std::string& path, std::string_view text);
// The whole file; empty when it cannot be read.
Bytes readbytes(const std::string& path);
std::string readtext(const std::string& path);

}  // namespace numerika::test
