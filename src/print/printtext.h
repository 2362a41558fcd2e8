// Text forms of the printout: the formatted print of templates, the plain
// number form, centring and right justification, the mm-dd-yyyy date.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Blanks.h"
#include "platform/Console.h"

namespace numerika {

// One value for a template field: text for a text field, a whole number for
// a number field.
using FieldValue = std::variant<std::string_view, long>;

// Copies the template left to right, filling its fields with the values in
// order. A text field is a backslash, n blanks and a backslash: the text is
// left-aligned and padded or cut to n + 2 characters. A number field is a
// run of k "#": the number right-aligned in k places, a minus sign taking
// one; a number that needs more places is written in full after a "%", and
// the rest of the line moves right. Other characters are copied. Output
// stops at the first field left without a value (or given the wrong kind).
std::string formatprint(std::string_view pattern, std::span<const FieldValue> values);

// A number outside a template: a blank (or "-"), the digits, one blank.
std::string plainnumber(long n);

// The text without leading and trailing blanks; shorter than width, it gets
// (width - length) / 2 blanks in front and the rest behind.
std::string centreinwidth(std::string_view text, std::size_t width);

// The text without trailing blanks, blanks in front to width characters;
// of a longer text the last width characters.
std::string rightjustify(std::string_view text, std::size_t width);

// The date as mm-dd-yyyy.
std::string printdate(const ClockReading& clock);

}  // namespace numerika
