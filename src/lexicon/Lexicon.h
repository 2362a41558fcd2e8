// A whole dictionary read through the module reader program: one word per
// entry, and the entries left out with their reasons.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "lexicon/Dictionary.h"
#include "lexicon/LexiconWord.h"
#include "modulewire/Occurrences.h"

namespace numerika {

struct LexiconRead {
    bool found = false;  // the module is installed
    std::string error;   // installed, but its reader program could not be started
    // Installed but damaged or of a kind that is not read, nothing of it
    // read: "The Strong's Hebrew dictionary (/usr/share/sword) is damaged:
    // ..." or "... cannot be read: ..."
    std::string damaged;
    int entries = 0;     // entries the module holds
    std::vector<LexiconWord> words;  // in the module's order
    std::vector<LeftOut> leftout;
};

// swordpath: the SWORD directory (SystemSwordPath, or a test's own). With
// occurrences, each word's last comment line says how often its number
// occurs and where first.
LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath,
                        const Occurrences* occurrences = nullptr);

struct LexiconReads {
    std::vector<LexiconRead> dictionaries;  // one a dictionary asked, in its order
    Occurrences occurrences;  // the KJV's counts, when it is installed
};

// Several dictionaries and the KJV's counts for their last comment lines,
// all their modules read at once, each by a reader program of its own.
LexiconReads readlexicons(std::span<const Dictionary> which, const std::string& swordpath);

}  // namespace numerika
