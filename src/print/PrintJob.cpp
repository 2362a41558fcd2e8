// The key menu's header names.
#include "print/PrintJob.h"

#include <array>

namespace numerika {

// Turns a key menu item into its page header name: item 1 gives names[0], item 10 names[9], and 0
// or 11 an empty view. The names are static, so the view stays valid.
std::string_view headername(int keychoice) {
    static constexpr std::array<std::string_view, 10> names{
        "Hebrew / Greek Words",
        "Hebrew / Greek Normal Values",
        "Hebrew with Final Values",
        "Enochian Words",
        "Enochian Aurum Solis Values",
        "Enochian Octal Values",
        "Enochian Greek Equivalent Values",
        "Enochian Hebrew Sound Equiv.",
        "Enochian Meanings",
        "Special Index",
    };
    if (keychoice < 1 || keychoice > static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(keychoice - 1)];
}

}  // namespace numerika
