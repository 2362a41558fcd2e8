// The search behind a special index, without a screen: the typed lines cut
// into terms, each term's text or value, the scan of a data file for the
// records whose field matches a term, and the matches in index order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/DataFiles.h"
#include "records/FileStatus.h"
#include "records/RecordField.h"
#include "records/WordRecord.h"

namespace numerika {

inline constexpr int MaxSearchTerms = 20;
// The characters that separate terms on a typed line: , : ; \ | and ".
inline constexpr std::string_view TermDelimiters = ",:;\\|\"";
inline constexpr std::size_t SortKeyWidth = 10;  // characters of a text term that order the index

// One typed line of terms.
struct TermLine {
    std::vector<std::string> terms;  // in the order typed
    bool more = false;               // the line ended with "+": another follows
};

// Cuts a typed line into terms: blanks around the line dropped; a "+" at
// its end (and the blanks before it) removed, asking for another line; the
// rest split at the delimiters, runs of them counting as one. Blanks are
// no delimiters: a blank after a delimiter stays at the front of the next
// term. A term of blanks only has nothing to find and is dropped.
TermLine splittermline(std::string_view typed);

// The value of a term: the number at its start (after leading blanks: a
// sign, digits, a decimal fraction, an exponent with E or D), 0 when it
// does not start with one, to the nearest whole number with a half going
// to the even neighbour. Nothing when that lies outside -32768..32767.
std::optional<std::int16_t> termvalue(std::string_view term);

// A term ready for the scan.
struct SpecialTerm {
    std::string text;        // text fields: no trailing blanks, cut to the field's width
    std::int16_t value = 0;  // value fields
    bool matchable = true;   // false for a value term outside the 16-bit range
};
// Terms for a search of the field.
std::vector<SpecialTerm> prepareterms(std::span<const std::string> terms, RecordField field);

// The number (0-based) of the first term that the record's field matches,
// or -1. A text term matches when it occurs anywhere in the full
// fixed-width field, trailing blanks included, case-sensitive (a deleted
// mark is part of the word); a value term when it equals the value.
int firstmatch(const WordRecord& record, RecordField field, std::span<const SpecialTerm> terms);

struct SpecialMatch {
    std::int16_t recordnumber = 0;
    int term = 0;  // the first term that matched
};

struct SpecialScan {
    // Ok, or the status of the read that ended the scan early.
    FileStatus status = FileStatus::Ok;
    std::int64_t searched = 0;  // records read
    std::vector<SpecialMatch> matches;  // in record order, each record once
};

// Told the records searched and the matches so far.
using ScanProgress = std::function<void(std::int64_t searched, std::int64_t found)>;

// Reads records 1..count of the data file once each, through its buffer,
// and collects every record whose field matches a term. progress, when
// given, is called after every `every` records and after the last one.
SpecialScan scanspecial(OpenDataFile& data, std::int64_t count, RecordField field, std::span<const SpecialTerm> terms,
                        const ScanProgress& progress = {}, int every = 256);

// The record numbers of the matches in index order: by sort key (the first
// 10 characters of the matching term, blank-padded, as unsigned bytes; or
// its value as a signed number), then by record number.
std::vector<std::int16_t> sortmatches(std::span<const SpecialMatch> matches, std::span<const SpecialTerm> terms,
                                      RecordField field);

}  // namespace numerika
