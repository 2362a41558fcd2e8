// The key menu's table of data files, key types and header names.
#include "print/PrintJob.h"

#include <array>

namespace numerika {

KeyItem keyitem(int keychoice) {
    static constexpr std::array<KeyItem, 10> items{{
        {1, 1, "Hebrew / Greek Words"},
        {1, 2, "Hebrew / Greek Normal Values"},
        {1, 3, "Hebrew with Final Values"},
        {2, 1, "Enochian Words"},
        {2, 2, "Enochian Aurum Solis Values"},
        {2, 3, "Enochian Octal Values"},
        {2, 4, "Enochian Greek Equivalent Values"},
        {2, 5, "Enochian Hebrew Sound Equiv."},
        {2, 6, "Enochian Meanings"},
        {0, 0, "Special Index"},
    }};
    if (keychoice < 1 || keychoice > static_cast<int>(items.size())) return {0, 0, ""};
    return items[static_cast<std::size_t>(keychoice - 1)];
}

}  // namespace numerika
