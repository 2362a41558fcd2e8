// The sort option of "sortopts.dat": the first item read as text, valid when
// it is not empty and its number lies in 4..7; only whole numbers act.
#pragma once

#include <optional>
#include <string_view>

namespace numerika {

enum class SortAction {
    None,         // a number in 4..7 that is not whole: nothing is rebuilt
    HebrewGreek,  // 4
    Enochian,     // 5
    Check,        // 6
    All,          // 7
};

// The number at the start of text as a numeric conversion reads it (an
// optional sign, digits, a decimal point and more digits; blanks before it
// skipped); 0 when text starts with no number.
double leadingnumber(std::string_view text);

// The action of an option text, or nothing when the option is invalid
// (empty, or a number below 4 or above 7).
std::optional<SortAction> sortaction(std::string_view text);

}  // namespace numerika
