/*
 * Turns word records and comment lines into the bytes of their files and back, and sorts record
 * numbers as an index would hold them. Encoding appends fixed-size records in vector order;
 * decoding steps through the bytes by the same size, so positions match both ways.
 */
#include "common/WordFiles.h"

#include <algorithm>
#include <span>

#include "records/CommentRecord.h"

namespace numerika::test {

WordRecord makeword(std::string_view word, std::string_view meaning, int language, int v1, int v2, int v3, int v4,
                    std::string_view location, std::int32_t commentstart, std::int16_t commentcount) {
    WordRecord r;
    r.setword(word);
    r.setmeaning(meaning);
    // The int arguments are narrowed to 16 bits, so they must lie within -32768 to 32767 to be
    // stored unchanged.
    r.language = static_cast<std::int16_t>(language);
    r.value1 = static_cast<std::int16_t>(v1);
    r.value2 = static_cast<std::int16_t>(v2);
    r.value3 = static_cast<std::int16_t>(v3);
    r.value4 = static_cast<std::int16_t>(v4);
    r.setlocation(location);
    r.commentstart = commentstart;
    r.commentcount = commentcount;
    return r;
}

Bytes wordbytes(const std::vector<WordRecord>& records) {
    Bytes out;
    out.reserve(records.size() * WordRecordSize);
    for (const WordRecord& r : records) {
        const auto b = r.encode();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

namespace {

// The numbers of the records kept, in the order of key.
std::vector<std::int16_t> sortedentries(const std::vector<WordRecord>& records, RecordField key, bool (*keep)(const WordRecord&)) {
    std::vector<std::int16_t> entries;
    for (std::size_t k = 0; k < records.size(); ++k)
        if (keep(records[k])) entries.push_back(static_cast<std::int16_t>(k + 1));
    // The entries start in ascending order and a stable sort leaves equal keys so: keys 5, 2, 5
    // give 2, 1, 3.
    std::stable_sort(entries.begin(), entries.end(), [&](std::int16_t a, std::int16_t b) {
        const WordRecord& x = records[static_cast<std::size_t>(a - 1)];
        const WordRecord& y = records[static_cast<std::size_t>(b - 1)];
        if (istextfield(key)) {
            const std::string_view fx = fieldtext(x, key);
            const std::string_view fy = fieldtext(y, key);
            // Where char is signed, a plain comparison would put byte 0xE9 before 'z'; as
            // unsigned, 233 comes after 122.
            return std::lexicographical_compare(fx.begin(), fx.end(), fy.begin(), fy.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
        }
        return fieldvalue(x, key) < fieldvalue(y, key);
    });
    return entries;
}

}  // namespace

std::vector<std::int16_t> sortedentries(const std::vector<WordRecord>& records, RecordField key) {
    return sortedentries(records, key, [](const WordRecord&) { return true; });
}

std::vector<std::int16_t> standardentries(const std::vector<WordRecord>& records, const StandardIndex& index) {
    // For number 3, value2 of 7, 0, 4 leaves entries 1 and 3 to be sorted on the index's key.
    if (index.number != 3) return sortedentries(records, index.key);
    return sortedentries(records, index.key, [](const WordRecord& r) { return r.value2 != 0; });
}

Bytes commentbytes(const std::vector<std::string>& lines) {
    Bytes out;
    for (const std::string& l : lines) {
        const auto b = CommentRecord::fromtext(l).encode();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

std::vector<WordRecord> wordsof(const Bytes& bytes) {
    std::vector<WordRecord> out;
    // Testing for a whole record before each step keeps the fixed-size span inside the buffer.
    for (std::size_t at = 0; at + WordRecordSize <= bytes.size(); at += WordRecordSize)
        out.push_back(WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(bytes.data() + at, WordRecordSize)));
    return out;
}

std::vector<std::string> linesof(const Bytes& bytes) {
    std::vector<std::string> out;
    // Padding blanks stay in the strings. With 76-byte records, 160 bytes give two lines and the
    // last 8 are dropped.
    for (std::size_t at = 0; at + CommentRecordSize <= bytes.size(); at += CommentRecordSize)
        out.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), CommentRecordSize);
    return out;
}

std::string letteredscreen() {
    std::string screen;
    // Row 1 is 80 times 'a' and row 25 is 80 times 'y'; at 82 bytes a row the screen takes 2050.
    for (int r = 1; r <= 25; ++r) screen += std::string(80, static_cast<char>('a' + r - 1)) + "\r\n";
    return screen;
}

}  // namespace numerika::test
