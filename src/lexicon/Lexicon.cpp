// readlexicons: the modules read by the reader programs, each entry through
// parseteientry and wordofentry, then the meanings taken from the entries
// others refer to.
#include "lexicon/Lexicon.h"

#include <unordered_map>

#include "lexicon/ModuleReader.h"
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

// The module's entries taken apart, one a ModuleEntry.
std::vector<TeiEntry> parsedentries(const ModuleText& module) {
    std::vector<TeiEntry> parsed;
    parsed.reserve(module.entries.size());
    for (const ModuleEntry& e : module.entries) parsed.push_back(parseteientry(e.text));
    return parsed;
}

LexiconRead lexiconof(const Dictionary& dictionary, const ModuleText& module, const std::vector<TeiEntry>& parsed,
                      const std::string& swordpath, const Occurrences* occurrences) {
    LexiconRead out;
    out.found = module.found;
    // A module this reader cannot take is left out like a damaged one, so
    // the other dictionary is still stored; without a reader, none is read.
    const std::string named = "The " + std::string(dictionary.title) + " dictionary (" + swordpath + ")";
    if (!module.readerstarted) {
        out.error = module.error;
        return out;
    }
    if (!module.damaged.empty() || !module.error.empty()) {
        out.damaged = named + (!module.damaged.empty() ? " is damaged: " + module.damaged
                                                       : " cannot be read: " + module.error);
        return out;
    }
    out.entries = static_cast<int>(module.entries.size());
    out.words.reserve(module.entries.size());
    for (std::size_t i = 0; i < module.entries.size(); ++i) {
        const ModuleEntry& e = module.entries[i];
        const TeiEntry& entry = parsed[i];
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

}  // namespace

LexiconReads readlexicons(std::span<const Dictionary> which, const std::string& swordpath) {
    std::vector<std::string_view> names;
    for (const Dictionary& d : which) names.push_back(d.module);
    names.push_back(OccurrencesRequest);
    ModuleReaders readers(swordpath, names);
    // Each dictionary is taken apart as soon as it is read, while the KJV
    // is still being counted; the counts only add the last comment lines.
    std::vector<ModuleText> modules;
    std::vector<std::vector<TeiEntry>> parsed;
    for (std::size_t i = 0; i < which.size(); ++i) {
        modules.push_back(readers.take(i));
        parsed.push_back(parsedentries(modules.back()));
    }
    LexiconReads out;
    out.occurrences = occurrencesofmodule(readers.take(which.size()));
    const bool counted = out.occurrences.found && out.occurrences.error.empty();
    for (std::size_t i = 0; i < which.size(); ++i)
        out.dictionaries.push_back(
            lexiconof(which[i], modules[i], parsed[i], swordpath, counted ? &out.occurrences : nullptr));
    return out;
}

LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath, const Occurrences* occurrences) {
    const ModuleText module = readmodule(swordpath, dictionary.module);
    return lexiconof(dictionary, module, parsedentries(module), swordpath, occurrences);
}

}  // namespace numerika
