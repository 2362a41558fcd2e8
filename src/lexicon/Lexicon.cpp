// readlexicon: the module's entries through parseteientry and wordofentry.
#include "lexicon/Lexicon.h"

#include "lexicon/ModuleReader.h"
#include "lexicon/TeiEntry.h"

namespace numerika {

LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath) {
    LexiconRead out;
    const ModuleText module = readmodule(swordpath, dictionary.module);
    out.found = module.found;
    out.error = module.error;
    if (!module.damaged.empty()) {
        out.damaged = "The " + std::string(dictionary.title) + " dictionary (" + swordpath +
                      ") is damaged: " + module.damaged;
        return out;
    }
    out.entries = static_cast<int>(module.entries.size());
    out.words.reserve(module.entries.size());
    for (const ModuleEntry& e : module.entries) {
        EntryOutcome o = wordofentry(parseteientry(e.text), e.key, dictionary);
        if (o.stored)
            out.words.push_back(std::move(o.word));
        else
            out.leftout.push_back(std::move(o.leftout));
    }
    return out;
}

}  // namespace numerika
