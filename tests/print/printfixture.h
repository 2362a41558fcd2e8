// Fixtures for the printout tests: word records, an in-memory index with
// its data and comment files, and helpers to write expected lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/TempDirTest.h"
#include "print/ListingSource.h"

namespace numerika::test {


// Records in index order: entry k names record k unless entries are given.
struct MemorySource : ListingSource {
    std::vector<WordRecord> records;
    std::vector<int> entries;
    std::vector<CommentRecord> comments;
    int entryreads = 0;

    FileStatus readentry(int position, WordRecord& record) override {
        ++entryreads;
        const int count = static_cast<int>(entries.empty() ? records.size() : entries.size());
        if (position < 1 || position > count) return FileStatus::NoSuchEntry;
        const int n = entries.empty() ? position : entries[static_cast<std::size_t>(position - 1)];
        if (n < 1 || n > static_cast<int>(records.size())) return FileStatus::BadIndexEntry;
        record = records[static_cast<std::size_t>(n - 1)];
        return FileStatus::Ok;
    }
    FileStatus readcomment(std::int32_t number, CommentRecord& comment) override {
        if (number < 1 || number > static_cast<std::int32_t>(comments.size())) return FileStatus::CommentsPastEnd;
        comment = comments[static_cast<std::size_t>(number - 1)];
        return FileStatus::Ok;
    }
};

// text padded with blanks to width.
inline std::string pad(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.resize(width, ' ');
    return s;
}
inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Lines joined with CR LF after each.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The output split at CR LF into lines (a form feed stays inside a line).
inline std::vector<std::string> outputlines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(bytes.substr(start, at - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace numerika::test
