// The fields of a word record that a search, an index or a listing keys on,
// what each standard index and each special-index field code names, and the
// field's text or value in a record. The numbers the files and the shared
// block use for a field are taken and given only by fieldofcode/fieldcode.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "records/WordRecord.h"

namespace numerika {

enum class RecordField : std::uint8_t { Word, Meaning, Location, Value1, Value2, Value3, Value4 };

constexpr bool istextfield(RecordField f) {
    return f == RecordField::Word || f == RecordField::Meaning || f == RecordField::Location;
}
constexpr bool isvaluefield(RecordField f) { return !istextfield(f); }

// The field code of a special index (the low byte of its signature entry,
// and the item of the Field menu): 1 word, 2 meaning, 3 location,
// 4..7 value1..value4.
constexpr int fieldcode(RecordField f) {
    switch (f) {
        case RecordField::Word: return 1;
        case RecordField::Meaning: return 2;
        case RecordField::Location: return 3;
        case RecordField::Value1: return 4;
        case RecordField::Value2: return 5;
        case RecordField::Value3: return 6;
        case RecordField::Value4: return 7;
    }
    return 0;
}
// The field of a field code; nothing outside 1..7.
constexpr std::optional<RecordField> fieldofcode(int code) {
    for (const RecordField f : {RecordField::Word, RecordField::Meaning, RecordField::Location, RecordField::Value1,
                                RecordField::Value2, RecordField::Value3, RecordField::Value4})
        if (fieldcode(f) == code) return f;
    return std::nullopt;
}

// The stored text of a text field, blank padded to its width; "" for a
// value field.
std::string_view fieldtext(const WordRecord& r, RecordField f);
// The value of a value field; 0 for a text field.
std::int16_t fieldvalue(const WordRecord& r, RecordField f);
// The width of a text field (30, or 8 for location); 0 for a value field.
std::size_t fieldwidth(RecordField f);

}  // namespace numerika
