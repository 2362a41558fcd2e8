// Numeric value of a typed limit and the swap test.
#include "print/limits.h"

#include <cmath>
#include <cstdlib>

#include "search/KeyCompare.h"

namespace numerika {

namespace {
bool isdigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// The accepted characters are gathered in number and only then handed to strtod, which lets a 'd'
// exponent work by rewriting it as 'e': " 12d2x" becomes "12e2" and gives 1200.
double limitnumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false;
    while (i < text.size() && isdigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isdigit(text[i])) {
            number += text[i++];
            digits = true;
        }
    }
    // Digits on either side of the point are enough, so ".5" passes, while a lone sign or point
    // ends here as 0.
    if (!digits) return 0.0;
    // An exponent counts only when digits follow it ("12e" is 12).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        if (j < text.size() && isdigit(text[j])) {
            while (j < text.size() && isdigit(text[j])) exponent += text[j++];
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

std::optional<int> limitvalue(std::string_view text) {
    const double v = std::nearbyint(limitnumber(text));  // ties to even in the default mode
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined; "1e999" arrives as infinity and stops here. Rounding comes first, so "32767.5"
    // becomes 32768 and is refused, while "-32768.5" becomes -32768 and passes.
    if (!(v >= -32768.0 && v <= 32767.0)) return std::nullopt;
    return static_cast<int>(v);
}

// Equal limits are not swapped. The kind of key matters: lower "9" with upper "10" is swapped as
// text, but not by value.
bool limitsswapped(RecordField key, const std::string& lower, const std::string& upper) {
    if (istextfield(key)) return comparetext(upper, lower) < 0;
    return limitnumber(upper) < limitnumber(lower);
}

}  // namespace numerika
