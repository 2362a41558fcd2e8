// The files of a compressed Bible text (driver zText) read whole, each in
// one read, for a pass over every verse: per testament a verse index
// (block, offset in it and size), a block index (offset, size and
// uncompressed size in the blocks file) and the blocks, each decompressed
// by the library's compressor once for all its verses. Every offset is
// checked against what it points into before it is followed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sword {
class SWCompress;
}

namespace numerika {

class CompressedVerses {
public:
    // directory: the module's DataPath; compression: its CompressType.
    // Nothing, with the reason in why, when a file cannot be read or an
    // index is not whole entries.
    static std::optional<CompressedVerses> open(const std::string& directory, const std::string& compression,
                                                std::string& why);
    CompressedVerses(CompressedVerses&&) noexcept;
    CompressedVerses& operator=(CompressedVerses&&) noexcept;
    ~CompressedVerses();

    // Entries of the verse index of testament 1 (old) or 2 (new).
    std::int64_t count(int testament) const;
    // The verse's text, valid until the next call; empty for an empty
    // entry. Nothing, with the reason in why, where the files are damaged.
    std::optional<std::string_view> verse(int testament, std::int64_t index, std::string& why);

private:
    CompressedVerses();

    struct Testament {
        std::vector<std::uint8_t> verses, blocks, data;
    };
    Testament testaments_[2];
    std::unique_ptr<sword::SWCompress> compressor_;
    int cachedtestament_ = 0;
    std::int64_t cachedblock_ = -1;
    std::string cached_;
};

}  // namespace numerika
