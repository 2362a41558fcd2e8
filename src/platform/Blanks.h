// Trimming the blanks (code 32 only) that pad fixed-width fields, typed
// lines and file lines. Other white space is kept: a tab or a control code
// is part of the text.
#pragma once

#include <string_view>

namespace numerika {

// Text without its trailing blanks.
std::string_view trimright(std::string_view text);
// Text without its leading blanks.
std::string_view trimleft(std::string_view text);
// Text without leading and trailing blanks.
std::string_view trimblanks(std::string_view text);
// True when text holds nothing but blanks (or nothing).
bool allblank(std::string_view text);

}  // namespace numerika
