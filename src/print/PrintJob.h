// The settings of one printout, filled by the set-up dialogs and read by the
// listing, and the per-key facts of the key menu (data file, index, key
// type, header name).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/KeyCompare.h"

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
    int keytype = 0;    // 1 word, 2..5 value1..value4, 6 meaning; 0 none
    int format = 0;     // 1 compact, 2 medium, 3 long, -1 none chosen
    int first = 0;      // positions in the open index, from 1
    int last = 0;
    std::string lowlimit;   // as typed, trimmed, after the swap
    std::string highlimit;
    std::string title;      // 76 characters
    std::string indexname;  // special index: its name as listed
};

// Facts of key menu items 1..9; item 10 (special index) has only its
// header name.
struct KeyItem {
    int datafile;  // 1 Hebrew/Greek, 2 Enochian
    int keytype;
    std::string_view headername;
};

// Items 1..10; anything else gives an item with datafile 0 and no name.
KeyItem keyitem(int keychoice);

// The header name of a key menu item ("" outside 1..10).
inline std::string_view headername(int keychoice) { return keyitem(keychoice).headername; }

// True for the key types that order by a value field.
constexpr bool isvaluekey(int keytype) { return keytype >= 2 && keytype <= 5; }

}  // namespace numerika
