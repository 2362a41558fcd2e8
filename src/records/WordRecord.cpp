// WordRecord and CommentRecord encoding (little-endian, blank-padded text).
#include "records/WordRecord.h"

#include <algorithm>
#include <cstring>

#include "platform/LittleEndian.h"
#include "records/CommentRecord.h"

namespace numerika {

namespace {

// Moves records between their structs and their fixed byte layouts, and edits the text fields in
// place. The small put and get helpers do no bounds checks; the fixed-size spans of encodeinto and
// the decode functions guarantee the room. encodeinto and WordRecord::decode must keep the same
// offsets, or files already written would be misread.
void put16(std::uint8_t* p, std::int16_t v) { storele16(p, static_cast<std::uint16_t>(v)); }
void put32(std::uint8_t* p, std::int32_t v) { storele32(p, static_cast<std::uint32_t>(v)); }
std::int16_t get16(const std::uint8_t* p) { return loadle16signed(p); }
std::int32_t get32(const std::uint8_t* p) { return loadle32signed(p); }
template <std::size_t N>
void puttext(std::uint8_t* p, const TextField<N>& f) {
    std::memcpy(p, f.data(), N);
}
template <std::size_t N>
void gettext(const std::uint8_t* p, TextField<N>& f) {
    std::memcpy(f.data(), p, N);
}

}  // namespace

// "AB" set into the 8-character location gives AB and six blanks; an empty text blanks the whole
// field.
void setfield(std::span<char> field, std::string_view text) {
    const std::size_t n = std::min(field.size(), text.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

// The view points into the field itself, so a later change to the record shows through it.
std::string_view trimmedfield(std::span<const char> field) {
    return trimright(std::string_view(field.data(), field.size()));
}

std::string uppercase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void WordRecord::setmeaning(std::string_view text) { setfield(meaning, uppercase(text)); }
void WordRecord::setlocation(std::string_view text) { setfield(location, uppercase(text)); }

void WordRecord::markdeleted() {
    // Source and target overlap, so the shift to the right has to run from the end, or the first
    // character would be copied over all the others.
    std::copy_backward(word.begin(), word.end() - 1, word.end());
    word[0] = DeletedMark;
}

void WordRecord::recover() {
    // Without this test an unmarked word would lose its first letter.
    if (!isdeleted()) return;
    // A shift to the left overlaps the other way, so a forward copy is right. A full 30-character
    // word comes back with a blank in place of its last character, which markdeleted pushed out.
    std::copy(word.begin() + 1, word.end(), word.begin());
    word.back() = ' ';
}

// Fields are stored one by one because commentstart lies at offset 78, not a multiple of four,
// where a struct copied whole would normally have padding before it.
void WordRecord::encodeinto(std::span<std::uint8_t, WordRecordSize> out) const {
    std::uint8_t* p = out.data();
    puttext(p + 0, word);
    puttext(p + 30, meaning);
    put16(p + 60, language);
    put16(p + 62, value1);
    put16(p + 64, value2);
    put16(p + 66, value3);
    put16(p + 68, value4);
    puttext(p + 70, location);
    put32(p + 78, commentstart);
    put16(p + 82, commentcount);
}

WordRecord::Bytes WordRecord::encode() const {
    Bytes b{};
    encodeinto(b);
    return b;
}

// Nothing is validated: any 84 bytes give a record, and a deletion mark in word is kept as it
// stands.
WordRecord WordRecord::decode(std::span<const std::uint8_t, WordRecordSize> bytes) {
    const std::uint8_t* p = bytes.data();
    WordRecord r;
    gettext(p + 0, r.word);
    gettext(p + 30, r.meaning);
    r.language = get16(p + 60);
    r.value1 = get16(p + 62);
    r.value2 = get16(p + 64);
    r.value3 = get16(p + 66);
    r.value4 = get16(p + 68);
    gettext(p + 70, r.location);
    r.commentstart = get32(p + 78);
    r.commentcount = get16(p + 82);
    return r;
}

std::array<std::uint8_t, CommentRecordSize> CommentRecord::encode() const {
    std::array<std::uint8_t, CommentRecordSize> b{};
    puttext(b.data(), text);
    return b;
}

CommentRecord CommentRecord::decode(std::span<const std::uint8_t, CommentRecordSize> bytes) {
    CommentRecord c;
    gettext(bytes.data(), c.text);
    return c;
}

}  // namespace numerika
