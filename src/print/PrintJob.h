// The settings of one printout, filled by the set-up dialogs and read by the
// listing.
#pragma once

#include <cstdint>
#include <string>

#include "print/printmenus.h"
#include "records/RecordField.h"

namespace numerika {

inline constexpr std::size_t TitleWidth = 76;

struct PrintJob {
    std::string keyname;                  // the key menu row's header name: "Indexed on: ..."
    RecordField key = RecordField::Word;  // the field the open index orders by
    PrintFormat format = PrintFormat::None;  // None: nothing is printed
    int first = 0;      // positions in the open index, from 1
    int last = 0;
    std::string lowlimit;   // as typed, trimmed, after the swap
    std::string highlimit;
    std::string title;      // 76 characters
    std::string indexname;  // special index: its name as listed
};

}  // namespace numerika
