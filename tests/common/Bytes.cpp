/*
 * Moves whole files between disk and memory in binary mode, so that CR LF pairs and zero bytes
 * pass through unchanged.
 */
#include "common/Bytes.h"

#include <fstream>
#include <iterator>

namespace numerika::test {

void writebytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Truncating makes an empty span leave a file of length 0.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writetext(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Bytes readbytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // On a stream that did not open, both iterators compare equal at once, giving an empty result.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readtext(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace numerika::test
