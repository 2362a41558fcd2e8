// The four files of a compressed lexicon (driver zLD) read whole, each in
// one read, and its entries taken by their position in the index: the
// block that holds an entry is decompressed by the SWORD library's own
// compressor and taken apart by its entries block, once for all the
// entries in it. Every offset and size in the files is checked against the
// file it points into before it is followed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sword {
class SWCompress;
class EntriesBlock;
class zStr;
}  // namespace sword

namespace numerika {

struct LexiconEntry {
    std::string key;     // without its line end
    std::string text;    // as stored
    std::string damage;  // what is wrong with its place in the files ("points past the key file"), or ""
};

class CompressedLexicon {
public:
    // base: the files' path without their extension (".../dict");
    // compression: the module's CompressType ("ZIP", "LZSS" or "").
    // Nothing, with the reason in why, when a file cannot be read, the
    // index is not whole entries, or the compression is not known.
    static std::optional<CompressedLexicon> open(const std::string& base, const std::string& compression,
                                                 std::string& why);
    // True for a compression open() takes.
    static bool reads(const std::string& compression);
    CompressedLexicon(CompressedLexicon&&) noexcept;
    CompressedLexicon& operator=(CompressedLexicon&&) noexcept;
    ~CompressedLexicon();

    std::int64_t count() const;  // entries of the index
    LexiconEntry entry(std::int64_t position);

private:
    CompressedLexicon();
    bool loadblock(std::uint32_t block, std::string& damage);

    std::string base_, compression_;
    std::vector<std::uint8_t> idx_, dat_, zdx_, zdt_;
    std::unique_ptr<sword::SWCompress> compressor_;
    std::unique_ptr<sword::EntriesBlock> block_;
    std::int64_t blocknumber_ = -1;
    std::unique_ptr<sword::zStr> links_;  // the library's own reading, for an entry that links to another
};

}  // namespace numerika
