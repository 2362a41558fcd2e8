// A module as its reader program hands it over: the frames of Frames.h in
// this order.
//   'M' name asked, "found" or "missing", the entries its index holds
//       (decimal), the name of the module read (another for a request
//       such as OccurrencesRequest)
//   'E' key, then name and value pairs: "text" and the entry as stored for
//       a dictionary; the counts of the KJV: key "H430", "count" and
//       "2605", "first" and "Gen 1:1"
//   'F' "unreadable" or "damaged", the reason (at most one, before 'Z')
//   'Z' index positions read, 'E' frames sent (both decimal)
// A stream that ends before 'Z', holds anything after it, or whose counts
// disagree with each other is a damaged module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modulewire/Occurrences.h"

namespace numerika {

struct ModuleEntry {
    std::string key;   // the module's key, "00430"
    std::string text;  // the raw entry as stored (TEI XML for the dictionaries)
    // Further values a reader gives for the key, by name.
    std::vector<std::pair<std::string, std::string>> more;
};

struct ModuleText {
    bool found = false;   // the module is installed under the given directory
    std::string source;   // the module read, when found ("engKJV2006eb")
    std::string error;    // found, but of a kind that is not read (or, with
                          // readerstarted false, not read at all)
    bool readerstarted = true;  // false: its reader program could not be started
    std::string damaged;  // found, but its files could not be read whole
    std::int64_t indexed = 0;    // entries its index holds
    std::int64_t positions = 0;  // of those, read
    std::vector<ModuleEntry> entries;  // in key order, each key once
};

// The frames of a module read (or not found) under the name given.
std::string encodemodule(std::string_view name, const ModuleText& module);

// The name the reader program takes for the KJV's counts of the numbers.
inline constexpr std::string_view OccurrencesRequest = "KJV-occurrences";

// The counts as a module of one entry a number, and back. A damaged module
// gives counts that were found and not readable, the reason in error.
ModuleText moduleofoccurrences(const Occurrences& occurrences);
Occurrences occurrencesofmodule(const ModuleText& module);

// Takes the frames apart. Whatever is wrong with them, the module comes
// back damaged with the reason, and with no entries.
ModuleText decodemodule(std::string_view bytes, std::string_view name);

}  // namespace numerika
