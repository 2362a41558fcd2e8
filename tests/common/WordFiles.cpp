#include "common/WordFiles.h"

#include <span>

#include "records/CommentRecord.h"

namespace numerika::test {

WordRecord makeword(std::string_view word, std::string_view meaning, int language, int v1, int v2, int v3, int v4,
                    std::string_view location, std::int32_t commentstart, std::int16_t commentcount) {
    WordRecord r;
    r.setword(word);
    r.setmeaning(meaning);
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
    for (std::size_t at = 0; at + WordRecordSize <= bytes.size(); at += WordRecordSize)
        out.push_back(WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(bytes.data() + at, WordRecordSize)));
    return out;
}

std::vector<std::string> linesof(const Bytes& bytes) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + CommentRecordSize <= bytes.size(); at += CommentRecordSize)
        out.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), CommentRecordSize);
    return out;
}

std::string letteredscreen() {
    std::string screen;
    for (int r = 1; r <= 25; ++r) screen += std::string(80, static_cast<char>('a' + r - 1)) + "\r\n";
    return screen;
}

}  // namespace numerika::test
