// readlexicon: the module's entries through parseteientry and wordofentry.
#include "lexicon/Lexicon.h"

#include "lexicon/ModuleReader.h"
#include "lexicon/TeiEntry.h"

namespace numerika {

namespace {

LexiconRead lexiconof(const Dictionary& dictionary, const ModuleText& module, const std::string& swordpath) {
    LexiconRead out;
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

}  // namespace

std::vector<LexiconRead> readlexicons(std::span<const Dictionary> which, const std::string& swordpath) {
    std::vector<std::string_view> names;
    for (const Dictionary& d : which) names.push_back(d.module);
    const std::vector<ModuleText> modules = readmodules(swordpath, names);
    std::vector<LexiconRead> out;
    for (std::size_t i = 0; i < which.size(); ++i) out.push_back(lexiconof(which[i], modules[i], swordpath));
    return out;
}

LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath) {
    return std::move(readlexicons(std::span<const Dictionary>(&dictionary, 1), swordpath).front());
}

}  // namespace numerika
