// Reading the number of a sort option the way a numeric conversion does.
#include "sort/SortOption.h"

#include <cmath>

namespace numerika {

// Turns the option text into an action: leadingnumber reads as much of a number as the text starts
// with and ignores the rest ("5abc" gives 5), and sortaction tests the range before it tests for a
// whole number. So "4.5" gives None, while "7.5" is invalid.
double leadingnumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    double value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return sign * value;
}

std::optional<SortAction> sortaction(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const double v = leadingnumber(text);
    if (v < 4 || v > 7) return std::nullopt;
    // Once this test is passed, v is exactly 4, 5, 6 or 7, so the cast below loses nothing and
    // default stands for 7.
    if (v != std::floor(v)) return SortAction::None;
    switch (static_cast<int>(v)) {
        case 4: return SortAction::HebrewGreek;
        case 5: return SortAction::Enochian;
        case 6: return SortAction::Check;
        default: return SortAction::All;
    }
}

}  // namespace numerika
