// WordRecord, the 84-byte record of both word data files, and the helpers
// for its fixed-width, blank-padded code page 437 text fields.
//
// Layout (little-endian, no padding):
//   0  word[30]   30 meaning[30]   60 language i16   62 value1 i16
//   64 value2 i16 66 value3 i16    68 value4 i16     70 location[8]
//   78 commentstart i32            82 commentcount i16
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Blanks.h"

namespace numerika {

inline constexpr std::size_t WordRecordSize = 84;
inline constexpr std::size_t WordWidth = 30;
inline constexpr std::size_t MeaningWidth = 30;
inline constexpr std::size_t LocationWidth = 8;
inline constexpr int MaxWordRecords = 32767;  // record numbers are int16

// Put in front of word to mark a record for deletion until the next pack.
inline constexpr char DeletedMark = '\x04';

// The language field: 1 Hebrew, 2 Enochian, 3 Greek.
struct LanguageCode {
    static constexpr std::int16_t Hebrew = 1;
    static constexpr std::int16_t Enochian = 2;
    static constexpr std::int16_t Greek = 3;
};

// Fixed-width text field helpers (fields are blank-padded, no terminator).
template <std::size_t N>
using TextField = std::array<char, N>;

template <std::size_t N>
constexpr TextField<N> blankfield() {
    TextField<N> f{};
    f.fill(' ');
    return f;
}
// Copies text into the field, cut to its width, blank-padded.
void setfield(std::span<char> field, std::string_view text);
// The field with trailing blanks removed.
std::string_view trimmedfield(std::span<const char> field);

struct WordRecord {
    TextField<WordWidth> word = blankfield<WordWidth>();
    TextField<MeaningWidth> meaning = blankfield<MeaningWidth>();
    std::int16_t language = 0;
    std::int16_t value1 = 0;
    std::int16_t value2 = 0;
    std::int16_t value3 = 0;
    std::int16_t value4 = 0;
    TextField<LocationWidth> location = blankfield<LocationWidth>();
    std::int32_t commentstart = 0;
    std::int16_t commentcount = 0;

    using Bytes = std::array<std::uint8_t, WordRecordSize>;
    Bytes encode() const;
    void encodeinto(std::span<std::uint8_t, WordRecordSize> out) const;
    static WordRecord decode(std::span<const std::uint8_t, WordRecordSize> bytes);

    // Trimmed text of the fields (trailing blanks removed).
    std::string_view wordtext() const { return trimmedfield(word); }
    std::string_view meaningtext() const { return trimmedfield(meaning); }
    std::string_view locationtext() const { return trimmedfield(location); }
    void setword(std::string_view text) { setfield(word, text); }
    // meaning and location are stored in capitals (ASCII letters only).
    void setmeaning(std::string_view text);
    void setlocation(std::string_view text);

    bool isdeleted() const { return word[0] == DeletedMark; }
    // Inserts DeletedMark in front of word (its 30th character drops out).
    // A marked word takes a further mark, and each recover() removes one.
    void markdeleted();
    // Removes the first character of word and pads a blank at the end;
    // does nothing when not marked.
    void recover();

    bool operator==(const WordRecord&) const = default;
};

// Fields of an encoded record read in place, for a pass over a whole file
// that needs only these.
struct EncodedRecord {
    std::span<const std::uint8_t, WordRecordSize> bytes;
    bool isdeleted() const { return bytes[0] == static_cast<std::uint8_t>(DeletedMark); }
    std::int16_t language() const { return at(60); }
    // value1..value4 by number (1..4).
    std::int16_t value(int n) const { return at(60 + 2 * static_cast<std::size_t>(n)); }
    // The word, trailing blanks removed, as WordRecord::wordtext gives it.
    std::string_view wordtext() const {
        return trimmedfield(std::span<const char>(reinterpret_cast<const char*>(bytes.data()), WordWidth));
    }

private:
    std::int16_t at(std::size_t offset) const {
        return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
};

// ASCII upper case of text; other bytes unchanged.
std::string uppercase(std::string_view text);

}  // namespace numerika
