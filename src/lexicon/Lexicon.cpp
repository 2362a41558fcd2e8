// readlexicons: the modules read by the reader programs, each entry through
// parseteientry and draftofentry, the meanings taken from the entries others
// refer to, then the comment lines cut.
#include "lexicon/Lexicon.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "lexicon/ModuleReader.h"
#include "lexicon/TeiEntry.h"
#include "platform/WorkThreads.h"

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

// Entries a thread takes apart at a time: the Hebrew dictionary's 8674
// and the Greek's 5624 make six and four runs that take about as long.
constexpr std::size_t EntriesAThread = 1500;

// A dictionary being taken apart: its module and, for each run of
// EntriesAThread entries, their drafts. The comment lines wait for the
// KJV's counts, which decide whether a last line follows.
struct Drafting {
    ModuleText module;
    std::vector<std::vector<EntryDraft>> runs;
};

void draftrun(const Dictionary& dictionary, const ModuleText& module, std::size_t run, std::vector<EntryDraft>& out) {
    const std::size_t begin = run * EntriesAThread;
    const std::size_t end = std::min(module.entries.size(), begin + EntriesAThread);
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        out.push_back(draftofentry(parseteientry(module.entries[i].text), module.entries[i].key, dictionary));
}

// A module whose entries are taken apart: read whole by its reader.
bool readable(const ModuleText& module) {
    return module.readerstarted && module.damaged.empty() && module.error.empty();
}

// Starts a thread for each run of the module's entries.
void startdrafting(const Dictionary& dictionary, Drafting& d, WorkThreads& threads) {
    if (!readable(d.module)) return;
    d.runs.resize((d.module.entries.size() + EntriesAThread - 1) / EntriesAThread);
    for (std::size_t run = 0; run < d.runs.size(); ++run)
        threads.run([&dictionary, &d, run] { draftrun(dictionary, d.module, run, d.runs[run]); });
}

// The drafts gathered in the module's order, the meanings then shared;
// paragraphs gets the one of each word.
LexiconRead gathered(const Dictionary& dictionary, Drafting& d, const std::string& swordpath,
                     std::vector<std::string>& paragraphs) {
    LexiconRead read;
    read.found = d.module.found;
    // A module this reader cannot take is left out like a damaged one, so
    // the other dictionary is still stored; without a reader, none is read.
    const std::string named = "The " + std::string(dictionary.title) + " dictionary (" + swordpath + ")";
    if (!d.module.readerstarted) {
        read.error = d.module.error;
        return read;
    }
    if (!readable(d.module)) {
        read.damaged = named + (!d.module.damaged.empty() ? " is damaged: " + d.module.damaged
                                                          : " cannot be read: " + d.module.error);
        return read;
    }
    read.entries = static_cast<int>(d.module.entries.size());
    read.words.reserve(d.module.entries.size());
    paragraphs.reserve(d.module.entries.size());
    for (std::vector<EntryDraft>& run : d.runs)
        for (EntryDraft& e : run) {
            if (e.outcome.stored) {
                read.words.push_back(std::move(e.outcome.word));
                paragraphs.push_back(std::move(e.paragraph));
            } else {
                read.leftout.push_back(std::move(e.outcome.leftout));
            }
        }
    sharedmeanings(read.words);
    return read;
}

// The comment lines of words [begin, end) cut, each one's last line from
// the counts when given (a stored word's location is its number: "H430").
void finishrun(std::vector<LexiconWord>& words, const std::vector<std::string>& paragraphs, std::size_t begin,
               std::size_t end, const Occurrences* occurrences) {
    for (std::size_t i = begin; i < end; ++i)
        addcomments(words[i], paragraphs[i],
                    occurrences != nullptr ? occurrenceline(*occurrences, words[i].location) : std::string());
}

// Every dictionary's drafts gathered and their comment lines cut, in runs
// on threads of their own.
std::vector<LexiconRead> finished(std::span<const Dictionary> which, std::vector<Drafting>& drafting,
                                  const std::string& swordpath, const Occurrences* occurrences) {
    std::vector<LexiconRead> reads;
    std::vector<std::vector<std::string>> paragraphs(which.size());
    for (std::size_t i = 0; i < which.size(); ++i) reads.push_back(gathered(which[i], drafting[i], swordpath, paragraphs[i]));
    WorkThreads threads;
    for (std::size_t i = 0; i < which.size(); ++i)
        for (std::size_t begin = 0; begin < reads[i].words.size(); begin += EntriesAThread) {
            const std::size_t end = std::min(reads[i].words.size(), begin + EntriesAThread);
            threads.run([&reads, &paragraphs, i, begin, end, occurrences] {
                finishrun(reads[i].words, paragraphs[i], begin, end, occurrences);
            });
        }
    threads.join();
    return reads;
}

}  // namespace

LexiconReads readlexicons(std::span<const Dictionary> which, const std::string& swordpath) {
    std::vector<std::string_view> names;
    for (const Dictionary& d : which) names.push_back(d.module);
    names.push_back(OccurrencesRequest);
    ModuleReaders readers(swordpath, names);
    // Each dictionary is taken apart on threads of their own as soon as it
    // is read, while the KJV is still being counted; the counts only add
    // the last comment lines. The readers are taken on this thread alone.
    std::vector<Drafting> drafting(which.size());
    LexiconReads out;
    {
        WorkThreads threads;  // joined at the end of the block
        for (std::size_t i = 0; i < which.size(); ++i) {
            drafting[i].module = readers.take(i);
            startdrafting(which[i], drafting[i], threads);
        }
        out.occurrences = occurrencesofmodule(readers.take(which.size()));
    }
    const bool counted = out.occurrences.found && out.occurrences.error.empty();
    out.dictionaries = finished(which, drafting, swordpath, counted ? &out.occurrences : nullptr);
    return out;
}

LexiconRead readlexicon(const Dictionary& dictionary, const std::string& swordpath, const Occurrences* occurrences) {
    std::vector<Drafting> drafting(1);
    drafting[0].module = readmodule(swordpath, dictionary.module);
    {
        WorkThreads threads;
        startdrafting(dictionary, drafting[0], threads);
    }
    return std::move(finished({&dictionary, 1}, drafting, swordpath, occurrences).front());
}

}  // namespace numerika
