// What the readers of compressed modules share: the library's compressor
// for a module's CompressType, and one block decompressed through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sword {
class SWCompress;
}

namespace numerika {

// The compressor for "ZIP", "LZSS" or "" (which means LZSS, any case);
// nothing for another kind.
std::unique_ptr<sword::SWCompress> compressorfor(std::string_view kind);

// The block's bytes decompressed, valid until the compressor's next use;
// empty when they do not decompress.
std::string_view decompress(sword::SWCompress& compressor, const std::uint8_t* bytes, std::uint32_t size);

}  // namespace numerika
