// Formatted print, plain numbers, centring, right justification and dates.
#include "print/printtext.h"

#include <cstdio>

namespace numerika {

namespace {

// Length of the text field starting at pattern[at] (a backslash, blanks, a
// backslash), or 0 when none starts there.
std::size_t textfieldat(std::string_view pattern, std::size_t at) {
    if (pattern[at] != '\\') return 0;
    std::size_t end = at + 1;
    while (end < pattern.size() && pattern[end] == ' ') ++end;
    // A backslash with no partner after the blanks gives 0, so formatprint copies it as an
    // ordinary character. Both backslashes count towards the width, which makes 2 the smallest
    // field.
    if (end >= pattern.size() || pattern[end] != '\\') return 0;
    return end - at + 1;
}

}  // namespace

std::string formatprint(std::string_view pattern, std::span<const FieldValue> values) {
    std::string out;
    out.reserve(pattern.size() + 8);
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '#') {
            std::size_t width = 0;
            while (i + width < pattern.size() && pattern[i + width] == '#') ++width;
            // The kind is tested before std::get, which would throw on the wrong alternative. What
            // was built so far is returned, without padding for the unfilled field.
            if (next >= values.size() || !std::holds_alternative<long>(values[next])) return out;
            const std::string digits = std::to_string(std::get<long>(values[next++]));
            // The sign is part of digits, so -12 does not fit "##" and comes out as "%-12", two
            // characters wider than the field.
            if (digits.size() > width) {
                out += '%';
            } else {
                out.append(width - digits.size(), ' ');
            }
            out += digits;
            i += width;
        } else if (const std::size_t width = textfieldat(pattern, i); width > 0) {
            if (next >= values.size() || !std::holds_alternative<std::string_view>(values[next])) return out;
            const std::string_view text = std::get<std::string_view>(values[next++]);
            // Text longer than the field is cut at its end; with n equal to width the padding
            // below adds nothing.
            const std::size_t n = text.size() < width ? text.size() : width;
            out.append(text.substr(0, n));
            out.append(width - n, ' ');
            i += width;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string plainnumber(long n) {
    // The sign place is filled even for zero and positive numbers, so 7 gives " 7 " and -7 gives
    // "-7 ".
    std::string out = n < 0 ? "-" : " ";
    // The magnitude as unsigned so that the most negative long is safe.
    const unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    out += std::to_string(magnitude);
    out += ' ';
    return out;
}

// Text that fills or exceeds the width is returned trimmed but uncut, so the result can be longer
// than width. An odd blank goes behind: "abc" in 6 gets one in front and two after.
std::string centreinwidth(std::string_view text, std::size_t width) {
    const std::string_view core = trimblanks(text);
    if (core.size() >= width) return std::string(core);
    const std::size_t front = (width - core.size()) / 2;
    std::string out(front, ' ');
    out += core;
    out.append(width - core.size() - front, ' ');
    return out;
}

std::string rightjustify(std::string_view text, std::size_t width) {
    // Leading blanks stay and count towards the length, unlike in centreinwidth. When the text is
    // too long its front is lost: "12345" in 3 gives "345".
    std::string_view core = text;
    while (!core.empty() && core.back() == ' ') core.remove_suffix(1);
    if (core.size() >= width) return std::string(core.substr(core.size() - width));
    std::string out(width - core.size(), ' ');
    out += core;
    return out;
}

std::string printdate(const ClockReading& clock) {
    char text[16];
    // The remainders bound the length of each part, so the text fits the 16 bytes with its
    // terminator even if a clock value is negative.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", clock.month % 100, clock.day % 100, clock.year % 10000);
    return text;
}

}  // namespace numerika
