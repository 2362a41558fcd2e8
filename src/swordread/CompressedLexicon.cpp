// CompressedLexicon: the index (offset and size into the key file, 32-bit
// little-endian each), the key file (the key, its line end, then the block
// and the entry in it), the block index (offset and size into the blocks
// file) and the blocks file of compressed entry blocks.
#include "swordread/CompressedLexicon.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <entriesblk.h>
#include <filemgr.h>
#include <swcomprs.h>
#include <zstr.h>

#include "platform/LittleEndian.h"
#include "swordread/Blocks.h"
#include "platform/TextFile.h"

namespace numerika {

namespace {

// Reads a compressed lexicon from four files held whole in memory and gives out its entries by
// index position. open loads and checks the files; entry then goes from the index to a key record,
// and from there to a block and an entry number in it. loadblock keeps the last block it took
// apart, so entries asked for in block order decompress each block once. Trouble with a file as a
// whole stops open, while trouble on the way to one entry is told in that entry's damage. entry
// changes the shared compressor and block, so one object cannot serve two threads at once.
constexpr std::size_t PairSize = 8;  // an offset and a size, 32-bit each
constexpr std::size_t MaxFileSize = std::size_t{256} << 20;
constexpr std::string_view LinkMark = "@LINK";

// The offset and size at position n of a file of pairs; nothing past its end.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pairat(const std::vector<std::uint8_t>& file, std::uint64_t n) {
    // Dividing the file size keeps a huge n from overflowing a product, and leaves a tail shorter
    // than a pair out of reach: 20 bytes hold pairs 0 and 1, and n = 2 gives nothing.
    if (n >= file.size() / PairSize) return std::nullopt;
    const std::uint8_t* p = file.data() + n * PairSize;
    return std::make_pair(loadle32(p), loadle32(p + 4));
}

bool inside(const std::vector<std::uint8_t>& file, std::uint32_t offset, std::uint32_t size) {
    // Subtracting instead of adding keeps two large 32-bit values from wrapping round to a small
    // sum. In a file of 100 bytes, offset 90 with size 20 fails, as 20 > 10; offset 100 with size
    // 0 passes.
    return offset <= file.size() && size <= file.size() - offset;
}

// zStr::getText fills malloc'd buffers that it reallocates on each call.
struct TextBuffers {
    // Both start as null, which free accepts, so the destructor is right even when no text was
    // fetched.
    char* key = nullptr;
    char* text = nullptr;
    TextBuffers() = default;
    // A copy would free the same two buffers a second time.
    TextBuffers(const TextBuffers&) = delete;
    TextBuffers& operator=(const TextBuffers&) = delete;
    ~TextBuffers() {
        std::free(key);
        std::free(text);
    }
};

// The first byte of the key file that no entry of the index covers, other
// than the line ends written between entries; nothing when every key is
// pointed to. An index cut to whole entries shows this way only.
std::optional<std::size_t> firstuncovered(const std::vector<std::uint8_t>& idx, const std::vector<std::uint8_t>& dat) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places;
    places.reserve(idx.size() / PairSize);
    for (std::uint64_t n = 0; n < idx.size() / PairSize; ++n) places.push_back(*pairat(idx, n));
    // In order of offset, one sweep with a single covered mark finds each gap, whatever order the
    // index lists its keys in.
    std::sort(places.begin(), places.end());
    std::size_t covered = 0;
    // For places (0, 10) and (12, 8) in a 20-byte file, bytes 10 and 11 are looked at and pass if
    // they are line ends. Without the second place the last call looks at 10 to 19 and returns 12,
    // where the lost key begins.
    const auto between = [&](std::size_t end) -> std::optional<std::size_t> {
        for (std::size_t i = covered; i < std::min(end, dat.size()); ++i)
            if (dat[i] != '\r' && dat[i] != '\n') return i;
        return std::nullopt;
    };
    for (const auto& [offset, size] : places) {
        if (const auto gap = between(offset)) return gap;
        // The larger value is kept because places may overlap or repeat: a short one inside a
        // longer one must not move the mark back.
        covered = std::max<std::size_t>(covered, std::size_t{offset} + size);
    }
    return between(dat.size());
}

}  // namespace

// The moves and the destructor are defined here because the header only declares the library's
// classes, and unique_ptr needs the whole class to delete one.
CompressedLexicon::CompressedLexicon() = default;
CompressedLexicon::CompressedLexicon(CompressedLexicon&&) noexcept = default;
CompressedLexicon& CompressedLexicon::operator=(CompressedLexicon&&) noexcept = default;
CompressedLexicon::~CompressedLexicon() = default;

std::optional<CompressedLexicon> CompressedLexicon::open(const std::string& base, const std::string& compression,
                                                         std::string& why) {
    // Filled as a local and returned only after the last check, so a caller never holds a
    // half-read lexicon.
    CompressedLexicon lexicon;
    lexicon.base_ = base;
    lexicon.compression_ = compression;
    lexicon.compressor_ = compressorfor(compression);
    if (!lexicon.compressor_) {
        why = "it is compressed with " + compression + ", which is not read";
        return std::nullopt;
    }
    const std::pair<const char*, std::vector<std::uint8_t>*> files[] = {
        {".idx", &lexicon.idx_}, {".dat", &lexicon.dat_}, {".zdx", &lexicon.zdx_}, {".zdt", &lexicon.zdt_}};
    for (const auto& [extension, into] : files) {
        auto bytes = readfilebytes(base + extension, MaxFileSize);
        if (!bytes) {
            why = "its file " + base + extension + " cannot be read";
            return std::nullopt;
        }
        *into = std::move(*bytes);
    }
    // Checked before the search for uncovered keys, which counts whole pairs only and would pass
    // over a cut one.
    if (lexicon.idx_.size() % PairSize != 0) {
        why = "its index " + base + ".idx holds " + std::to_string(lexicon.idx_.size()) + " bytes, not whole entries";
        return std::nullopt;
    }
    if (const auto at = firstuncovered(lexicon.idx_, lexicon.dat_)) {
        why = "its key file " + base + ".dat holds a key at byte " + std::to_string(*at) +
              " that its index does not point to";
        return std::nullopt;
    }
    return lexicon;
}

bool CompressedLexicon::reads(const std::string& compression) { return compressorfor(compression) != nullptr; }

std::int64_t CompressedLexicon::count() const { return static_cast<std::int64_t>(idx_.size() / PairSize); }

bool CompressedLexicon::loadblock(std::uint32_t block, std::string& damage) {
    // blocknumber_ is 64-bit and starts at -1, a value no 32-bit block number equals, so the first
    // call always loads.
    if (blocknumber_ == block) return true;
    const auto place = pairat(zdx_, block);
    if (!place || !inside(zdt_, place->first, place->second)) {
        damage = "points to block " + std::to_string(block) + ", past the blocks file";
        return false;
    }
    // The view lies in the compressor's own buffer, so the block must be checked and handed to
    // block_ before the compressor is used again.
    const std::string_view bytes = decompress(*compressor_, zdt_.data() + place->first, place->second);
    const char* raw = bytes.data();
    const unsigned long plain = bytes.size();
    // The block begins with its entry count, then an offset and a size a
    // entry, all 32-bit.
    if (raw == nullptr || plain < 4) {
        damage = "points to block " + std::to_string(block) + ", which does not decompress";
        return false;
    }
    const std::uint32_t entries = loadle32(reinterpret_cast<const std::uint8_t*>(raw));
    // The table must fit behind the 4-byte count: a block of 28 bytes has room for (28 - 4) / 8 =
    // 3 entries. The loop below relies on this to read each pair inside the block.
    if (entries > (plain - 4) / PairSize) {
        damage = "points to block " + std::to_string(block) + ", which claims " + std::to_string(entries) + " entries in " +
                 std::to_string(plain) + " bytes";
        return false;
    }
    for (std::uint32_t e = 0; e < entries; ++e) {
        const std::uint8_t* meta = reinterpret_cast<const std::uint8_t*>(raw) + 4 + e * PairSize;
        const std::uint32_t offset = loadle32(meta), size = loadle32(meta + 4);
        // Entry offsets count from the start of the block, its count and table included, so they
        // are held against the full length.
        if (offset > plain || size > plain - offset) {
            damage = "points to block " + std::to_string(block) + ", whose entry " + std::to_string(e) + " lies past its end";
            return false;
        }
    }
    // Block and number change together, after the last check. A damaged block leaves the earlier
    // one in place, still usable under its own number.
    block_ = std::make_unique<sword::EntriesBlock>(raw, plain);
    blocknumber_ = block;
    return true;
}

LexiconEntry CompressedLexicon::entry(std::int64_t position) {
    LexiconEntry out;
    // A negative position turns into a huge unsigned one, which pairat refuses, so it ends as
    // damage too.
    const auto place = pairat(idx_, static_cast<std::uint64_t>(position));
    if (!place || !inside(dat_, place->first, place->second)) {
        out.damage = "points past the key file";
        return out;
    }
    const std::string_view record(reinterpret_cast<const char*>(dat_.data()) + place->first, place->second);
    const std::size_t end = record.find('\n');
    if (end == std::string_view::npos) {
        out.damage = "gives a key with no line end";
        return out;
    }
    // The record "ABEL\r\n" plus 8 bytes has its line feed at 5: the key is cut to "ABEL\r", the
    // loop drops the '\r', and rest starts at 6.
    out.key = std::string(record.substr(0, end));
    while (!out.key.empty() && (out.key.back() == '\r' || out.key.back() == '\n')) out.key.pop_back();
    const std::string_view rest = record.substr(end + 1);
    // Tested before the block numbers are read, since a link has text in their place.
    if (rest.starts_with(LinkMark)) {
        // An entry that stands for another: the library follows the link.
        if (!links_)
            links_ = std::make_unique<sword::zStr>(base_.c_str(), static_cast<int>(sword::FileMgr::RDONLY), 200,
                                                   compressorfor(compression_).release());
        // The library takes the entry's byte offset in the index, so position 3 is passed as 24.
        // The key stays the entry's own, not that of the entry linked to.
        TextBuffers buffers;
        links_->getText(static_cast<long>(position * static_cast<std::int64_t>(PairSize)), &buffers.key,
                        &buffers.text);
        out.text = buffers.text != nullptr ? buffers.text : "";
        return out;
    }
    if (rest.size() < PairSize) {
        out.damage = "gives a key with no block after it";
        return out;
    }
    const std::uint32_t block = loadle32(reinterpret_cast<const std::uint8_t*>(rest.data()));
    const std::uint32_t index = loadle32(reinterpret_cast<const std::uint8_t*>(rest.data()) + 4);
    // On failure loadblock has already put the reason in out.damage; the key is returned with it.
    if (!loadblock(block, out.damage)) return out;
    if (index >= static_cast<std::uint32_t>(block_->getCount())) {
        out.damage = "points to entry " + std::to_string(index) + " of block " + std::to_string(block) +
                     ", which holds " + std::to_string(block_->getCount());
        return out;
    }
    const char* text = block_->getEntry(static_cast<int>(index));
    const unsigned long size = block_->getEntrySize(static_cast<int>(index));
    // Stops at the first zero byte, or at size when there is none, so a closing zero does not
    // become part of the text.
    if (text != nullptr) out.text.assign(text, ::strnlen(text, size));
    return out;
}

}  // namespace numerika
