// Line ends, form feeds and the 85-character device width.
#include "print/PrintOutput.h"

namespace numerika {

// Sends lines to the sink in pieces that fit the column count. A break comes only before an 86th
// character, so exactly 85 get none. After the first failed write nothing more is sent, and good()
// stays false.
void PrintOutput::put(std::string_view bytes) {
    if (good_ && !sink_.write(bytes)) good_ = false;
}

void PrintOutput::line(std::string_view text) {
    while (!text.empty()) {
        if (column_ == LineWidth) {
            put("\r\n");
            column_ = 0;
        }
        const std::size_t room = static_cast<std::size_t>(LineWidth - column_);
        const std::string_view piece = text.substr(0, room);
        put(piece);
        column_ += static_cast<int>(piece.size());
        text.remove_prefix(piece.size());
    }
    put("\r\n");
    column_ = 0;
}

void PrintOutput::formfeed() {
    put("\f");
    column_ = 0;
}

}  // namespace numerika
