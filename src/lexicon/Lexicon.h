// A whole dictionary read through the SWORD library: one word per entry,
// and the entries left out with their reasons.
#pragma once

#include <string>
#include <vector>

#include "lexicon/Dictionary.h"
#include "lexicon/LexiconWord.h"
#include "lexicon/Occurrences.h"

namespace numerika {

struct LexiconRead {
    bool found = false;  // the module is installed
    std::string error;   // installed but not readable
    int entries = 0;     // entries the module holds
    std::vector<LexiconWord> words;  // in the module's order
    std::vector<LeftOut> leftout;
};

// swordpath: the SWORD directory (SystemSwordPath, or a test's own). With
// occurrences, each word's last comment line says how often its number
// occurs and where first.
LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath,
                        const Occurrences* occurrences = nullptr);

}  // namespace numerika
