// CompressedVerses: ot.bzv/nt.bzv (block 32-bit, offset 32-bit, size
// 16-bit, little-endian), ot.bzs/nt.bzs (offset, size and uncompressed
// size, 32-bit each) and ot.bzz/nt.bzz (the compressed blocks).
#include "swordread/CompressedVerses.h"

#include <swcomprs.h>

#include "platform/LittleEndian.h"
#include "platform/TextFile.h"
#include "swordread/Blocks.h"

namespace numerika {

namespace {

// Reads the verses of both testaments from files held whole in memory. open loads three files for
// each testament and checks that the indexes are whole; verse then follows a verse entry to its
// block and cuts the text out of it. The last block decompressed is kept, so a pass in index order
// seldom decompresses one twice. The text returned points into that kept block, which the next
// call may replace.
constexpr std::size_t VerseEntrySize = 10;
constexpr std::size_t BlockEntrySize = 12;
constexpr std::size_t MaxFileSize = std::size_t{256} << 20;

}  // namespace

CompressedVerses::CompressedVerses() = default;
CompressedVerses::CompressedVerses(CompressedVerses&&) noexcept = default;
CompressedVerses& CompressedVerses::operator=(CompressedVerses&&) noexcept = default;
CompressedVerses::~CompressedVerses() = default;

std::optional<CompressedVerses> CompressedVerses::open(const std::string& directory, const std::string& compression,
                                                       std::string& why) {
    CompressedVerses text;
    text.compressor_ = compressorfor(compression);
    if (!text.compressor_) {
        why = "it is compressed with " + compression + ", which is not read";
        return std::nullopt;
    }
    // Both testaments are required: one missing file fails the whole open. Slot 0 holds the old
    // and slot 1 the new, hence the testament - 1 in the other methods.
    for (int t = 0; t < 2; ++t) {
        Testament& into = text.testaments_[t];
        const std::string prefix = directory + (t == 0 ? "/ot" : "/nt");
        const std::pair<const char*, std::vector<std::uint8_t>*> files[] = {
            {".bzv", &into.verses}, {".bzs", &into.blocks}, {".bzz", &into.data}};
        for (const auto& [extension, bytes] : files) {
            auto read = readfilebytes(prefix + extension, MaxFileSize);
            if (!read) {
                why = "its file " + prefix + extension + " cannot be read";
                return std::nullopt;
            }
            *bytes = std::move(*read);
        }
        if (into.verses.size() % VerseEntrySize != 0 || into.blocks.size() % BlockEntrySize != 0) {
            why = "an index of " + prefix + " is not whole entries";
            return std::nullopt;
        }
    }
    return text;
}

std::int64_t CompressedVerses::count(int testament) const {
    return static_cast<std::int64_t>(testaments_[testament - 1].verses.size() / VerseEntrySize);
}

std::optional<std::string_view> CompressedVerses::verse(int testament, std::int64_t index, std::string& why) {
    const Testament& t = testaments_[testament - 1];
    // The caller keeps testament to 1 or 2 and index below count(testament). Entry 3 starts at
    // byte 30: block at 30, start at 34, size at 38.
    const std::uint8_t* entry = t.verses.data() + static_cast<std::size_t>(index) * VerseEntrySize;
    const std::uint32_t block = loadle32(entry), start = loadle32(entry + 4);
    const std::uint16_t size = loadle16(entry + 8);
    // An empty entry returns before its block number is looked at, so that number need not be
    // valid and the kept block stays.
    if (size == 0) return std::string_view();
    // Block numbers start again in each testament, so the number alone would mistake block 0 of
    // one for block 0 of the other.
    if (cachedtestament_ != testament || cachedblock_ != block) {
        if (block >= t.blocks.size() / BlockEntrySize) {
            why = "verse " + std::to_string(index) + " points to block " + std::to_string(block) + ", past its index";
            return std::nullopt;
        }
        const std::uint8_t* place = t.blocks.data() + static_cast<std::size_t>(block) * BlockEntrySize;
        const std::uint32_t offset = loadle32(place), length = loadle32(place + 4);
        if (offset > t.data.size() || length > t.data.size() - offset) {
            why = "block " + std::to_string(block) + " lies past the end of its file";
            return std::nullopt;
        }
        // Copied, because the compressor's buffer lasts only until its next use. A block that does
        // not decompress is kept as an empty string, and the check below then refuses each verse
        // in it, as size is at least 1 here.
        cached_ = std::string(decompress(*compressor_, t.data.data() + offset, length));
        cachedtestament_ = testament;
        cachedblock_ = block;
    }
    if (start > cached_.size() || size > cached_.size() - start) {
        why = "verse " + std::to_string(index) + " lies past the end of block " + std::to_string(block);
        return std::nullopt;
    }
    return std::string_view(cached_).substr(start, size);
}

}  // namespace numerika
