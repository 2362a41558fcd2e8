// Key comparison for the searches of nummain and numprint: a record against
// a key of one key type, exactly (comparekey) or as the start of a run of
// matching entries (comparekeyprefix). No screen, no file.
#pragma once

#include <string_view>

#include "records/WordRecord.h"

namespace numerika {

// What a key compares. Text keys are given as keytext, value keys as
// keyvalue (a signed 16-bit number).
struct KeyType {
    static constexpr int Word = 1;
    static constexpr int Value1 = 2;
    static constexpr int Value2 = 3;
    static constexpr int Value3 = 4;
    static constexpr int Value4 = 5;
    static constexpr int Meaning = 6;
};
constexpr bool istextkey(int keytype) { return keytype == KeyType::Word || keytype == KeyType::Meaning; }

// The key type of standard index n (1..9): word, value1, value2, word,
// value1..value4, meaning; 0 outside 1..9.
constexpr int keytypeofindex(int n) {
    constexpr int types[] = {0, KeyType::Word,   KeyType::Value1, KeyType::Value2, KeyType::Word,   KeyType::Value1,
                             KeyType::Value2, KeyType::Value3, KeyType::Value4, KeyType::Meaning};
    return n >= 1 && n <= 9 ? types[n] : 0;
}

// Texts without their trailing blanks, byte by byte on unsigned codes;
// a proper prefix is the smaller. -1, 0 or 1.
int comparetext(std::string_view a, std::string_view b);

// The record against the key: -1 when the record is smaller, 0 equal, 1
// greater. Text keys compare the field and the key without trailing blanks;
// value keys the sign of (record value - key value). An unknown key type
// compares equal to everything.
int comparekey(const WordRecord& record, int keytype, std::string_view keytext, int keyvalue);

// As comparekey, except that a text field matches (0) whenever it begins
// with the key text (the key without its trailing blanks), so a run of
// entries that share the key's start counts as equal.
int comparekeyprefix(const WordRecord& record, int keytype, std::string_view keytext, int keyvalue);

}  // namespace numerika
