// comparekey and comparekeyprefix.
#include "search/KeyCompare.h"

#include <algorithm>
#include <cstring>

namespace numerika {

namespace {

std::string_view textfield(const WordRecord& record, int keytype) {
    return keytype == KeyType::Word ? record.wordtext() : record.meaningtext();
}

int valuefield(const WordRecord& record, int keytype) {
    switch (keytype) {
        case KeyType::Value1: return record.value1;
        case KeyType::Value2: return record.value2;
        case KeyType::Value3: return record.value3;
        case KeyType::Value4: return record.value4;
    }
    return 0;
}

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

int comparekey(const WordRecord& record, int keytype, std::string_view keytext, int keyvalue) {
    if (istextkey(keytype)) return comparetext(textfield(record, keytype), keytext);
    if (keytype >= KeyType::Value1 && keytype <= KeyType::Value4)
        return sign(valuefield(record, keytype) - keyvalue);
    return 0;
}

int comparekeyprefix(const WordRecord& record, int keytype, std::string_view keytext, int keyvalue) {
    if (!istextkey(keytype)) return comparekey(record, keytype, keytext, keyvalue);
    const std::string_view key = trimright(keytext);
    const std::string_view field = textfield(record, keytype);
    if (field.substr(0, key.size()) == key) return 0;
    return comparetext(field, key);
}

}  // namespace numerika
