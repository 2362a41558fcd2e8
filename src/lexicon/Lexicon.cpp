// readlexicon: the module's entries through parseteientry and wordofentry,
// then the meanings taken from the entries others refer to.
#include "lexicon/Lexicon.h"

#include <unordered_map>

#include "lexicon/SwordModule.h"
#include "lexicon/TeiEntry.h"

namespace numerika {

namespace {

// A word whose definition only refers to another entry takes its meaning,
// following a chain of such references to its end (a loop gives none).
void sharedmeanings(std::vector<LexiconWord>& words) {
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < words.size(); ++i) at.emplace(words[i].location, i);
    for (LexiconWord& w : words) {
        std::string next = w.refersto;
        for (std::size_t steps = 0; w.meaning.empty() && !next.empty() && steps < 8; ++steps) {
            const auto it = at.find(next);
            if (it == at.end()) break;
            w.meaning = words[it->second].meaning;
            next = words[it->second].refersto;
        }
    }
}

}  // namespace

LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath, const Occurrences* occurrences) {
    LexiconRead out;
    const ModuleText module = readswordmodule(swordpath, std::string(dictionary.module));
    out.found = module.found;
    out.error = module.error;
    out.entries = static_cast<int>(module.entries.size());
    out.words.reserve(module.entries.size());
    for (const ModuleEntry& e : module.entries) {
        const TeiEntry entry = parseteientry(e.text);
        std::string lastline;
        if (occurrences != nullptr) {
            const int number = entry.number > 0 ? entry.number : entrynumber(e.key);
            lastline = occurrenceline(*occurrences, std::string(1, dictionary.letter) + std::to_string(number));
        }
        EntryOutcome o = wordofentry(entry, e.key, dictionary, lastline);
        if (o.stored)
            out.words.push_back(std::move(o.word));
        else
            out.leftout.push_back(std::move(o.leftout));
    }
    sharedmeanings(out.words);
    return out;
}

}  // namespace numerika
