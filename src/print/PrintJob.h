// The settings of one printout, filled by the set-up dialogs and read by the
// listing, and the header names of the key menu's items. Items 1..9 are the
// standard indexes of those numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/RecordField.h"

namespace numerika {

// Key menu items.
inline constexpr int KeyChoiceSpecial = 10;
inline constexpr int KeyChoiceReturn = 11;

// Printout formats.
inline constexpr int FormatCompact = 1;
inline constexpr int FormatMedium = 2;
inline constexpr int FormatLong = 3;

inline constexpr std::size_t TitleWidth = 76;

struct PrintJob {
    int keychoice = 0;  // key menu item 1..11
    RecordField key = RecordField::Word;  // the field the open index orders by
    int format = 0;     // 1 compact, 2 medium, 3 long, -1 none chosen
    int first = 0;      // positions in the open index, from 1
    int last = 0;
    std::string lowlimit;   // as typed, trimmed, after the swap
    std::string highlimit;
    std::string title;      // 76 characters
    std::string indexname;  // special index: its name as listed
};

// The header name of a key menu item ("" outside 1..10).
std::string_view headername(int keychoice);

}  // namespace numerika
