// STRTOK: hands out the tokens of a text one call at a time. The split in
// progress lives in a Tokenizer that the caller owns (one per program).
#pragma once

#include <cstddef>
#include <string>

namespace numerika {

class Tokenizer {
public:
    // A non-empty text starts a new split; an empty text continues the
    // previous one. Returns the next run of characters not in delimiters, or
    // the empty string when none is left.
    std::string next(const std::string& text, const std::string& delimiters);

private:
    std::string text_;
    std::size_t start_ = 0;  // 0-based offset where the next search starts
};

std::string STRTOK(Tokenizer& state, const std::string& text, const std::string& delimiters);

}  // namespace numerika
