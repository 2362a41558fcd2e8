// One dictionary entry as a word to store, or the reason it is left out.
//   word      the lemma transliterated (its first spelling where it lists
//             several, separated by two or more blanks; words joined by a
//             blank or maqaf stay one word); never cut: a lemma that does
//             not fit 30 characters, or holds a letter with no
//             transliteration, leaves the entry out
//   meaning   the meaning of Meaning.h
//   location  the number: "H430", "G3056"
//   comments  "Also" and the other spellings, the transliteration and
//             pronunciation, then the definition without markup
//             (references as "H433"), at most five lines of 76
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/Dictionary.h"
#include "lexicon/TeiEntry.h"

namespace numerika {

inline constexpr std::size_t LexiconCommentLines = 5;
inline constexpr std::size_t LexiconCommentWidth = 76;

struct LexiconWord {
    std::int16_t language = 0;
    std::string word;      // code page 437
    std::string meaning;   // code page 437 capitals, at most 30
    std::string location;  // "H430"
    std::vector<std::string> comments;  // 0..5 lines of at most 76, trailing blanks dropped
    // When meaning is empty: the entry whose meaning this word shares ("H158").
    std::string refersto;
};

struct LeftOut {
    std::string location;  // "G2717", or the module's key when neither gives a number
    std::string reason;
};

struct EntryOutcome {
    bool stored = false;
    LexiconWord word;  // when stored
    LeftOut leftout;   // when not
};

// key is the module's key of the entry ("00430"), used when the entry
// itself carries no number. lastline, when given, is the last comment line
// (how often the word occurs), the paragraph then taking at most four.
// The Hebrew dictionary's stand-ins (CleanText.h) are put back first.
EntryOutcome wordofentry(const TeiEntry& entry, std::string_view key, const Dictionary& dictionary,
                         std::string_view lastline = {});

// wordofentry in two steps, so that an entry can be taken apart before it
// is known whether a last line follows: the outcome without comment lines
// and the paragraph they are cut from, then the lines added.
struct EntryDraft {
    EntryOutcome outcome;
    std::string paragraph;  // when stored: tidied, not yet cut into lines
};
EntryDraft draftofentry(TeiEntry entry, std::string_view key, const Dictionary& dictionary);
void addcomments(LexiconWord& word, const std::string& paragraph, std::string_view lastline);

// The paragraph cut into at most most lines of 76 as the Analyse screen
// cuts a comment (at the last blank that fits, hard where there is none);
// when the text runs on past the last line, that line ends in "...".
std::vector<std::string> commentlinesof(const std::string& paragraph, std::size_t most = LexiconCommentLines);

}  // namespace numerika
