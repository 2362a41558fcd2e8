// A whole dictionary read through the module reader program: one word per entry,
// and the entries left out with their reasons.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "lexicon/Dictionary.h"
#include "lexicon/LexiconWord.h"

namespace numerika {

struct LexiconRead {
    bool found = false;  // the module is installed
    std::string error;   // installed but not readable
    // Installed but damaged, nothing of it read: "The Strong's Hebrew
    // dictionary (/usr/share/sword) is damaged: ..."
    std::string damaged;
    int entries = 0;     // entries the module holds
    std::vector<LexiconWord> words;  // in the module's order
    std::vector<LeftOut> leftout;
};

// swordpath: the SWORD directory (SystemSwordPath, or a test's own).
LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath);

// Several dictionaries, their modules read all at once.
std::vector<LexiconRead> readlexicons(std::span<const Dictionary> which, const std::string& swordpath);

}  // namespace numerika
