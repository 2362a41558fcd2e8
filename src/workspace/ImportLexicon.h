// Importing dictionaries into a data base: each dictionary read, its words
// stored through importwords (all or nothing, under the writer lock, the
// indexes rebuilt), an entry already stored under its number left out.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "lexicon/Dictionary.h"
#include "lexicon/LexiconWord.h"
#include "workspace/ImportWords.h"
#include "workspace/RefreshWords.h"

namespace numerika {

struct DictionaryReport {
    const Dictionary* dictionary = nullptr;
    int entries = 0;  // entries of the module
    int words = 0;    // entries that give a word
    std::vector<LeftOut> leftout;
};

struct LexiconImport {
    bool ok = false;
    std::vector<std::string> missing;  // modules not installed ("StrongsGreek")
    std::vector<DictionaryReport> read;  // one a dictionary that was found
    // One message a dictionary refused whole as damaged; the others are
    // stored all the same.
    std::vector<std::string> damaged;
    ImportResult stored;  // of the one importwords call, when it was made
    RefreshResult refreshed;  // of the one refreshwords call, with a refresh
    std::string error;    // why nothing was stored, when not ok
    // The comment lines say how often each number occurs in the KJV: false
    // when that module is not installed (or, with counterror, unreadable).
    bool counted = false;
    std::string counterror;
};

enum class MissingModule {
    Refuse,  // a dictionary not installed: nothing is stored
    Skip     // the installed ones are stored (none installed: nothing)
};

// Reads the dictionaries from swordpath and imports their words into the
// data base under datadir (ending in '/', or "" for the current
// directory) in one all-or-nothing step. With the KJV with Strong's
// numbers installed there too, each word's last comment line says how
// often its number occurs and where first. Not ok, with nothing written,
// when a module cannot be read, when one is missing (as missing says), or
// when importwords refuses; missing lists those not installed either way.
// A damaged dictionary is left out whole and said in damaged, and the
// others are stored; not ok when none is left to store.
LexiconImport importlexicon(const std::string& datadir, std::span<const Dictionary> which,
                            const std::string& swordpath, MissingModule missing = MissingModule::Refuse);

// The same dictionaries read the same way, and instead of adding words,
// the stored ones at their numbers refreshed through refreshwords (the
// replaced texts written as format makes them).
LexiconImport refreshlexicon(const std::string& datadir, std::span<const Dictionary> which,
                             const std::string& swordpath, const ReplacedFormat& format);

// The words as rows for importwords, source "H430".
std::vector<ImportRow> importrows(const std::vector<LexiconWord>& words);

}  // namespace numerika
