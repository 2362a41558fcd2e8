// Key comparison for the searches of nummain and numprint: a record against
// a key on one record field, exactly (comparekey) or as the start of a run
// of matching entries (comparekeyprefix). No screen, no file.
#pragma once

#include <string_view>

#include "records/RecordField.h"
#include "records/WordRecord.h"

namespace numerika {

// Texts without their trailing blanks, byte by byte on unsigned codes;
// a proper prefix is the smaller. -1, 0 or 1.
int comparetext(std::string_view a, std::string_view b);

// The record against the key: -1 when the record is smaller, 0 equal, 1
// greater. Text keys (keytext) compare the field and the key without
// trailing blanks; value keys (keyvalue, a signed 16-bit number) the sign of
// (record value - key value).
int comparekey(const WordRecord& record, RecordField key, std::string_view keytext, int keyvalue);

// As comparekey, except that a text field matches (0) whenever it begins
// with the key text (the key without its trailing blanks), so a run of
// entries that share the key's start counts as equal.
int comparekeyprefix(const WordRecord& record, RecordField key, std::string_view keytext, int keyvalue);

}  // namespace numerika
