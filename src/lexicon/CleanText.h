// The Hebrew dictionary's stand-ins, put back before its text is used.
// The module was made from a text whose font lacked some marks, and writes
//   - an omega (ώ, or another accented omega) for the letter sin (ś),
//   - "word6" for "word," (a comma turned into the digit on its key),
//   - "{word}" for "word," (a comma turned into braces around the word),
//   - "´ s" for the possessive "'s".
// Works on UTF-8, so it can run wherever the entry's text is read.
#pragma once

#include <string>
#include <string_view>

namespace numerika {

// A transliteration or pronunciation with each omega made "s".
std::string sinletters(std::string_view utf8);

// Running text of a definition with every stand-in above put back. Braces
// and commas are handled character by character, so a word whose braces
// fall into different pieces of an entry is still mended when the pieces
// are passed in order with the state kept between them.
class DefinitionMender {
public:
    std::string mend(std::string_view utf8);

private:
    bool closing_ = false;  // a "}" waits for the next character to decide
    char last_ = 0;         // the last character given back, for a digit that opens a piece
};

}  // namespace numerika
