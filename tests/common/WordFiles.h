// Builders of a data base's files for fixtures: word records field by
// field, data and comment files as their bytes, and those bytes read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Bytes.h"
#include "records/IndexFiles.h"
#include "records/RecordField.h"
#include "records/WordRecord.h"

namespace numerika::test {

WordRecord makeword(std::string_view word, std::string_view meaning, int language, int v1 = 0, int v2 = 0,
                    int v3 = 0, int v4 = 0, std::string_view location = "", std::int32_t commentstart = 0,
                    std::int16_t commentcount = 0);

// A data file holding these records in order.
Bytes wordbytes(const std::vector<WordRecord>& records);
// A comment file holding these lines, each blank-padded to a record.
Bytes commentbytes(const std::vector<std::string>& lines);
// The whole records of a data file and the lines of a comment file (each
// its full 76 bytes); a partial record at the end is left out.
std::vector<WordRecord> wordsof(const Bytes& bytes);
std::vector<std::string> linesof(const Bytes& bytes);

// Record numbers (from 1) of records in the order of an index on key, sorted
// here as a reference: full blank-padded fields compared as unsigned bytes
// for text, ties by record number.
std::vector<std::int16_t> sortedentries(const std::vector<WordRecord>& records, RecordField key);
// The entries of a standard index as a rebuild makes them: sorted on its
// key, the final-value index (number 3) leaving out the words that have no
// final value.
std::vector<std::int16_t> standardentries(const std::vector<WordRecord>& records, const StandardIndex& index);

// The 25 rows of a background screen file, row r all of the r-th small
// letter, each ended by CR LF: any row drawn from it is recognisable.
std::string letteredscreen();

}  // namespace numerika::test
