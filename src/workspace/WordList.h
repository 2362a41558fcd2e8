// The sample word list shipped as "words.txt", from which a new workspace
// is made. One word a line, "L|WORD|MEANING|LOCATION" with L one of H
// (Hebrew), G (Greek), E (Enochian); a following line "+ text" adds a
// comment line to that word (at most five, each at most 76 characters).
// Empty lines and lines starting with "#" are skipped. The values are not
// in the list: they are computed from the word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numerika {

struct SampleWord {
    std::int16_t language = 0;  // LanguageCode
    std::string word;           // at most 30 characters, case kept
    std::string meaning;        // at most 30 characters
    std::string location;       // at most 8 characters
    std::vector<std::string> comments;
};

struct WordList {
    std::vector<SampleWord> words;
    std::string error;  // "" when every line was understood
    int errorline = 0;  // 1-based line of the first error
};

// Parses the lines of a word list. A line that cannot be read (an unknown
// language letter, a field missing or too long, a comment with no word
// before it or one too many) stops the parse with its line number.
WordList parsewordlist(const std::vector<std::string>& lines);

}  // namespace numerika
