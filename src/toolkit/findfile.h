// FFFILE, FNXTFILE and GAFILE: directory search by a wildcard pattern (a
// path and a name), used to test whether a file exists and to list matches.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace numerika {

// Search result codes.
inline constexpr int FindFound = -1;
inline constexpr int FindFileNotFound = 2;
inline constexpr int FindPathNotFound = 3;
inline constexpr int FindNoMoreFiles = 18;

// The state that carries one search from call to call: the matches in
// directory order and the one most recently returned. A record that no
// FFFILE has filled is not a search (FNXTFILE answers 2).
struct FindRecord {
    bool active = false;
    std::vector<std::string> matches;
    std::size_t current = 0;  // index into matches of the name last found
    // The name of the match last found ("" when none).
    std::string name() const;
};

// record <- the first match of pattern; result <- -1, 2 (no match) or 3
// (the directory does not exist).
void FFFILE(const std::string& pattern, FindRecord& record, int& result);
// The next match of record's search; result <- -1, 18 (no more) or 2 when
// record holds no search.
void FNXTFILE(FindRecord& record, int& result);
// names[0], names[1], ... <- the matching names in directory order until
// names is full or no match is left; count <- the number stored, 0 when
// nothing matched (names then untouched).
void GAFILE(const std::string& pattern, std::span<std::string> names, int& count);

}  // namespace numerika
