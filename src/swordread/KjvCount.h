// The KJV's Strong's numbers counted through the SWORD library, in the
// module reader program.
#pragma once

#include <string>

#include "modulewire/Occurrences.h"

namespace numerika {

// The KJV with Strong's numbers (the module whose .conf names the
// abbreviation KJV and the feature StrongsNumbers) under the SWORD
// directory swordpath, counted once over every verse: each number a word
// of the text is tagged with counts once for that word.
Occurrences countkjvoccurrences(const std::string& swordpath);

}  // namespace numerika
