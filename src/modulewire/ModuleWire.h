// A module as its reader program hands it over: the frames of Frames.h in
// this order.
//   'M' name, "found" or "missing", the entries its index holds (decimal)
//   'E' key, then name and value pairs: "text" and the entry as stored for
//       a dictionary; another reader adds its own ("count", "first", ...)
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

namespace numerika {

struct ModuleEntry {
    std::string key;   // the module's key, "00430"
    std::string text;  // the raw entry as stored (TEI XML for the dictionaries)
    // Further values a reader gives for the key, by name.
    std::vector<std::pair<std::string, std::string>> more;
};

struct ModuleText {
    bool found = false;   // the module is installed under the given directory
    std::string error;    // found, but of a kind that is not read
    std::string damaged;  // found, but its files could not be read whole
    std::int64_t indexed = 0;    // entries its index holds
    std::int64_t positions = 0;  // of those, read
    std::vector<ModuleEntry> entries;  // in key order, each key once
};

// The frames of a module read (or not found) under the name given.
std::string encodemodule(std::string_view name, const ModuleText& module);

// Takes the frames apart. Whatever is wrong with them, the module comes
// back damaged with the reason, and with no entries.
ModuleText decodemodule(std::string_view bytes, std::string_view name);

}  // namespace numerika
