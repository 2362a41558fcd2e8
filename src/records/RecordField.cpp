// A record field's text, value and width.
#include "records/RecordField.h"

namespace numerika {

// Picks one member of a WordRecord by its RecordField. The view from fieldtext points into the
// record passed in, so it must not outlive that record. A field of the wrong kind gives an empty
// view or 0, not an error.
std::string_view fieldtext(const WordRecord& r, RecordField f) {
    switch (f) {
        case RecordField::Word: return {r.word.data(), r.word.size()};
        case RecordField::Meaning: return {r.meaning.data(), r.meaning.size()};
        case RecordField::Location: return {r.location.data(), r.location.size()};
        default: return {};
    }
}

// A stored 0 looks the same as a text field here, so comparekey asks istextfield first.
std::int16_t fieldvalue(const WordRecord& r, RecordField f) {
    switch (f) {
        case RecordField::Value1: return r.value1;
        case RecordField::Value2: return r.value2;
        case RecordField::Value3: return r.value3;
        case RecordField::Value4: return r.value4;
        default: return 0;
    }
}

std::size_t fieldwidth(RecordField f) {
    switch (f) {
        case RecordField::Word: return WordWidth;
        case RecordField::Meaning: return MeaningWidth;
        case RecordField::Location: return LocationWidth;
        default: return 0;
    }
}

}  // namespace numerika
