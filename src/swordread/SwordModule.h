// Reading every entry of a dictionary module through the SWORD library:
// linked only by the module reader program, so that a crash inside the
// library ends that program and nothing else.
#pragma once

#include <string>

#include "modulewire/ModuleWire.h"

namespace numerika {

// Reads the module named (the section of its .conf, "StrongsHebrew") from
// the SWORD directory swordpath (the one holding mods.d/ and modules/).
// Only that directory is consulted, never the user's own, so a run reads
// the same modules wherever it starts. The dictionaries are compressed
// lexicons (driver zLD); their entries are read by position in the index
// in one pass, with no key search per entry. A key the index holds twice
// in a row is read once. Whatever the library reports as an error while
// reading (a block that does not decompress), and an index position that
// gives no key or no text, makes the module damaged.
ModuleText readswordmodule(const std::string& swordpath, const std::string& name);

}  // namespace numerika
