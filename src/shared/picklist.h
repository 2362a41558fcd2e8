// The scrolling pick list of names (shared by nummain and numprint), the
// double-line box it is drawn in, and the special-index picker built on it:
// the saved ".spl" names of the data directory offered for choosing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Console.h"
#include "records/RecordField.h"
#include "records/Settings.h"

namespace numerika {

// Results of picklist other than a chosen name (1..k).
struct PickResult {
    static constexpr int LeftArrow = -1;
    static constexpr int RightArrow = -2;
    static constexpr int NotFromOne = -3;  // the list does not start at name 1
    static constexpr int DoesNotFit = -4;  // the box would leave the 25 x 80 screen
};

// A double-line box (201 205 187 / 186 / 200 205 188) on the rectangle,
// its inside filled with blanks, in the current colour; the cursor is put
// back where it was.
void drawbox(Console& console, int top, int left, int bottom, int right);

// colours: 10 character codes read in pairs as foreground, background:
// enabled item, disabled item, box, title and footer, highlighted line.
// names: the list; names[0] is name number firstnumber, which must be 1.
// The names before the first empty one are offered (k of them). enabled:
// one flag per name, 0 disabled (a name without a flag is enabled).
// rows: visible lines, 0 (or less) meaning 22, lowered to k.
// The box is drawn at (top, left) with a shadow; every name is padded to the
// widest of the names, the title and the footer, and the box is two columns
// wider. Keys: Enter chooses (a disabled name answers with a 660 Hz tone),
// Up/Down move the highlight across pages, Page Up/Page Down turn pages,
// Home/End go to the first and the last name; every other key is ignored,
// Escape included. The screen under the box and the cursor are restored.
// Returns the name's number 1..k, -1 for the left arrow, -2 for the right
// arrow, -3 or -4 as above; an empty list (k = 0) has nothing to choose and
// returns -1 at once.
int picklist(Console& console, int top, int left, std::string_view colours, std::span<const std::string> names,
             std::span<const int> enabled, const std::string& title, const std::string& footer, int rows,
             int firstnumber = 1);

// The colours the special-index picker uses: enabled 1 on 7, disabled 8 on
// 7, box 4 on 7, title and footer 1 on 7, highlight 10 on 1.
std::string specialpickcolours();

// A saved special index the user chose, checked and ready to be opened.
struct ChosenIndex {
    std::string name;  // as listed (the directory's own case)
    std::string path;  // DataPath + name
    std::int16_t signature = 0;
    int datafile = 0;   // 1 or 2, from the signature
    RecordField field = RecordField::Word;  // from the signature
    std::int64_t recordentries = 0;  // 1..32767
};

// The special-index picker: lists DataPath + "*.spl" (at most 50 names,
// whatever the case of the extension) in a pick list at row 6, column 3
// with the title " Select Index To Use " and 10 rows. Nothing listed, or
// the list left by an arrow: nothing. A chosen name whose file has gone:
// "Requested index does not exist." at row 24, column 3 for 2 seconds, the
// cells under it restored, and the list again, read afresh. A chosen index that is damaged (empty, of
// odd length, or with a signature that names no data file or field) is
// reported there the same way and is not offered as chosen. Opens nothing.
std::optional<ChosenIndex> choosespecialindex(Console& console, const Settings& settings);

}  // namespace numerika
