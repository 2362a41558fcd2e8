// trimright, trimleft, trimblanks, allblank.
#include "platform/Blanks.h"

namespace numerika {

std::string_view trimright(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view trimleft(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view trimblanks(std::string_view text) { return trimleft(trimright(text)); }

bool allblank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace numerika
