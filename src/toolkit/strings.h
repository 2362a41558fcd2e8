// RPTSTR and RPLCSTR: string repetition and replacement.
#pragma once

#include <string>

namespace numerika {

// text repeated count times; empty when the total length would be 0 or less,
// or more than 32767.
std::string RPTSTR(const std::string& text, int count);

// text with every occurrence of find replaced, left to right; a replacement
// is never searched again. An empty find returns text unchanged.
std::string RPLCSTR(const std::string& text, const std::string& find, const std::string& replacement);

}  // namespace numerika
