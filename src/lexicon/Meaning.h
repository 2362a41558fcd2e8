// The meaning stored with a dictionary word: what the word means, or for a
// name the name, in at most 30 capitals.
//
// The rule, over the entry's definition (the text inside <def>, its
// derivation <orig> left out, parenthesised asides left out):
//  - The definition is cut into clauses at ";" and its renderings after
//    ": -" or ":--" (the translators' words, "- earth, land, world.").
//  - Clauses that tell where the word comes from are skipped: "From H776",
//    "a primitive root", "from an unused root meaning ...", "in the sense
//    of ...", "of foreign origin", "Plural/Feminine/Contracted of ...",
//    "(Chaldee)", "corresponding to ...", and any clause of references.
//  - A name (every rendering capitalised, "- Moses.") is the rendering,
//    with the gloss of the clause before the one that names it added after
//    a comma when both fit: "ABRAHAM, FATHER OF A MULTITUDE".
//  - Otherwise the first clause gives the sense, except one opening with
//    "properly" or "literally" when a later clause follows (its picture
//    is the root's). In a clause opening with such a label the words after
//    "that is" / "i.e." are the sense, else its last phrase. The sense is
//    the first emphasised rendering of the phrase (<hi rend="italic"> or
//    "bold": the Hebrew dictionary marks its English renderings so), else
//    the phrase itself. A primitive root (a verb) whose sense takes more
//    than one word adds its first rendering after a comma when that word is
//    not yet in the sense and fits: "HAVE AFFECTION, LOVE".
//  - With no clause left ("Feminine of H158 and meaning the same: -
//    love"), the first rendering; with none, the meaning of the entry it
//    refers to (see refersto).
// Finishing folds the text to ASCII, drops quotes, braces and brackets, the
// surrounding punctuation, a leading article ("a leopard" is "LEOPARD") and
// a trailing article, preposition or conjunction ("house of" is "HOUSE"),
// and puts it in capitals; a gloss longer than 30 characters is cut at its
// last blank within 31 (hard at 30 for a longer word) and finished again.
// "SAME", "ETC" and a letter left from "i.e." or "e.g." are never a
// meaning. The meaning is empty only when the definition holds no letter.
#pragma once

#include <string>

#include "lexicon/TeiEntry.h"

namespace numerika {

inline constexpr std::size_t GlossWidth = 30;

struct Gloss {
    std::string meaning;
    // When the meaning is empty: the entry the definition refers to
    // ("H158"), whose meaning is the one to take.
    std::string refersto;
};

Gloss meaningof(const TeiEntry& entry);

// The meaning alone.
std::string glossof(const TeiEntry& entry);

}  // namespace numerika
