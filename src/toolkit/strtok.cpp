// STRTOK: the tokenizer, one split in progress per Tokenizer.
#include "toolkit/strtok.h"

namespace numerika {

std::string Tokenizer::next(const std::string& text, const std::string& delimiters) {
    if (!text.empty()) {
        text_ = text;
        start_ = 0;
    }
    const auto first = text_.find_first_not_of(delimiters, start_);
    if (first == std::string::npos) return {};  // the start position stays
    auto end = text_.find_first_of(delimiters, first);
    if (end == std::string::npos) end = text_.size();
    start_ = end;
    return text_.substr(first, end - first);
}

std::string STRTOK(Tokenizer& state, const std::string& text, const std::string& delimiters) {
    return state.next(text, delimiters);
}

}  // namespace numerika
