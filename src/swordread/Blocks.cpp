// compressorfor and decompress over the library's compressors.
#include "swordread/Blocks.h"

#include <vector>

#include <lzsscomprs.h>
#include <swcomprs.h>
#include <zipcomprs.h>

#include "swordread/ModsDir.h"

namespace numerika {

std::unique_ptr<sword::SWCompress> compressorfor(std::string_view kind) {
    if (kind.empty() || sameletters(kind, "LZSS")) return std::make_unique<sword::LZSSCompress>();
    if (sameletters(kind, "ZIP")) return std::make_unique<sword::ZipCompress>();
    return nullptr;
}

std::string_view decompress(sword::SWCompress& compressor, const std::uint8_t* bytes, std::uint32_t size) {
    // The compressor copies what it is given, from a buffer of ours.
    std::vector<char> compressed(bytes, bytes + size);
    unsigned long length = size;
    compressor.setCompressedBuf(&length, compressed.data());
    unsigned long plain = 0;
    const char* raw = compressor.getUncompressedBuf(&plain);
    if (raw == nullptr) return {};
    return {raw, plain};
}

}  // namespace numerika
