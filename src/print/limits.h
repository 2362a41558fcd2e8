// The limits of a printout as typed: their numeric value, their check as a
// 16-bit key, and the swap test that puts them in ascending order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/RecordField.h"

namespace numerika {

// The number read from the start of the text: leading blanks skipped, an
// optional sign, digits with an optional fraction and exponent; reading
// stops at the first character that does not fit, and 0 when there is none.
double limitnumber(std::string_view text);

// The limit as a value key: limitnumber to the nearest whole number, a half
// going to the even neighbour; nothing outside -32768..32767.
std::optional<int> limitvalue(std::string_view text);

// True when the upper limit sorts below the lower one: for text keys as
// text (unsigned character codes, case-sensitive), for value keys by value.
bool limitsswapped(RecordField key, const std::string& lower, const std::string& upper);

}  // namespace numerika
