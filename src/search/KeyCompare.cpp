// comparekey and comparekeyprefix.
#include "search/KeyCompare.h"

#include <algorithm>
#include <cstring>

namespace numerika {

namespace {
// Orders a record against a search key as -1, 0 or 1. findkey steers its bisection by comparekey,
// while forwardtolastmatch uses comparekeyprefix to find where a run ends.
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

int comparetext(std::string_view a, std::string_view b) {
    a = trimright(a);
    b = trimright(b);
    const std::size_t n = std::min(a.size(), b.size());
    // memcmp compares as unsigned char: code 4 (the deleted mark) is below a blank.
    if (n > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), n); c != 0) return sign(c);
    }
    return sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

int comparekey(const WordRecord& record, RecordField key, std::string_view keytext, int keyvalue) {
    if (istextfield(key)) return comparetext(fieldtext(record, key), keytext);
    // Both operands are ints by now, so the extreme -32768 - 32767 = -65535 cannot overflow.
    return sign(fieldvalue(record, key) - keyvalue);
}

int comparekeyprefix(const WordRecord& record, RecordField key, std::string_view keytext, int keyvalue) {
    if (!istextfield(key)) return comparekey(record, key, keytext, keyvalue);
    const std::string_view start = trimright(keytext);
    const std::string_view field = trimright(fieldtext(record, key));
    // Key "AB" matches "ABC", and an empty key matches every record. A field shorter than the key
    // fails here and is ordered by comparetext.
    if (field.substr(0, start.size()) == start) return 0;
    return comparetext(field, start);
}

}  // namespace numerika
