// The file side of special indexes that nummain and numprint share: the
// listing of saved ".spl" names, the check of a saved index and its
// signature entry before it is loaded, "temp.idx" as the builder writes it,
// the index name rule and the save under a name. No screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/Settings.h"

namespace numerika {

inline constexpr std::size_t IndexNameWidth = 8;  // characters of a saved index's name

// The bare names of the saved special indexes: the ordinary files of
// DataPath matching "*.spl" whatever the case of the name or extension,
// in directory order, at most the first 50.
std::vector<std::string> listspecialindexes(const Settings& settings);

enum class SpecialIndexProblem {
    None,
    Missing,        // no such file
    Unreadable,     // exists but cannot be opened or read
    NotOrdinary,    // a directory, pipe or device by that name
    Empty,          // length 0: not even a signature entry
    OddLength,      // damaged: a stray byte
    NoRecords,      // only the signature entry
    TooLong,        // more record entries than a data file can hold
    BadSignature,   // the signature names no data file (1, 2) or no field (1..7)
};

// What a reader may rely on in a special index, once checked.
struct SpecialIndexCheck {
    SpecialIndexProblem problem = SpecialIndexProblem::Missing;
    std::int16_t signature = 0;      // the last entry (set whenever it was read)
    int datafile = 0;                // signature / 256
    int fieldcode = 0;               // signature % 256
    std::int64_t recordentries = 0;  // length / 2 - 1
};

// Reads the signature entry of the special index at path and checks the
// file: problem None only for an even length of 4 bytes or more, at most
// 32767 record entries and a signature of data file 1 or 2 and field 1..7.
SpecialIndexCheck checkspecialindex(const std::string& path);

// A line for rows 22-24 saying why the named index is not loaded
// ("" for None), at most 76 characters.
std::string specialindexproblem(std::string_view name, SpecialIndexProblem problem);

// A name the user may give a special index: without trailing blanks and in
// capitals, 1 to 8 characters, each a letter, a digit or one of
// ( ) { } # $ % ^ & ! - _ ' ~ @. An empty name is refused, since no file
// can be named by it; so is a leading blank.
bool validindexname(std::string_view name);

// DataPath + "temp.idx".
std::string tempindexpath(const Settings& settings);
// DataPath + the name without leading and trailing blanks + ".spl".
std::string specialindexpath(const Settings& settings, std::string_view name);

// Replaces "temp.idx" with the entries followed by the signature entry
// (little-endian 16-bit each), written in full before it takes the name.
// False when it could not be written; nothing named "temp.idx" is then
// left half written.
bool writetempindex(const Settings& settings, std::span<const std::int16_t> entries, std::int16_t signature);

// The saved special indexes that the name would replace: the ".spl" files
// whose name matches name + ".spl" without regard to case: an index name
// is one name in any case, so "ABC.SPL" and "abc.spl" are the same index.
// Empty when the name is new.
std::vector<std::string> existingspecialindexes(const Settings& settings, std::string_view name);

// Gives "temp.idx" the name's ".spl" file name, replacing an index of that
// name in one step (the old one stays whole until the rename), then removes
// the other-case twins that existingspecialindexes listed. False when
// "temp.idx" could not be renamed; the old index is then untouched.
bool savetempindex(const Settings& settings, std::string_view name);

}  // namespace numerika
