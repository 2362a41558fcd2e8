// Reading every entry of a dictionary module through the SWORD library:
// the only file of the lexicon that includes its headers.
#pragma once

#include <string>
#include <vector>

namespace numerika {

struct ModuleEntry {
    std::string key;   // the module's key, "00430"
    std::string text;  // the raw entry as stored (TEI XML for the dictionaries)
};

struct ModuleText {
    bool found = false;  // the module is installed under the given directory
    std::string error;   // when found but not readable
    std::vector<ModuleEntry> entries;  // in key order, each key once
};

// Reads the module named (the section of its .conf, "StrongsHebrew") from
// the SWORD directory swordpath (the one holding mods.d/ and modules/).
// Only that directory is consulted, never the user's own, so a run reads
// the same modules wherever it starts. The dictionaries are compressed
// lexicons (driver zLD); their entries are read by position in the index
// in one pass, with no key search per entry. A key the index holds twice
// in a row is read once.
ModuleText readswordmodule(const std::string& swordpath, const std::string& name);

}  // namespace numerika
