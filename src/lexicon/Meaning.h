// The meaning stored with a dictionary word: a short English gloss.
//
// The rule, over the entry's definition (the text inside <def>, its
// derivation <orig> left out), taking the first candidate that holds a
// letter once finished and is not a bare usage label ("properly",
// "figuratively", "by implication", ...):
//  1. the emphasised renderings (<hi rend="italic"> or "bold", those with
//     only blanks between them taken together): the Hebrew dictionary
//     marks its English renderings so ("gods" for H430);
//  2. the phrases that hold no cross reference, a phrase ending at
//     , ; : . ! ? or a dash ("--", " - ") outside parentheses, with its
//     parenthesised asides left out ("Jesus (i.e. Jehoshua), the name ..."
//     gives "Jesus");
//  3. the whole definition.
// Finishing folds the text to ASCII, drops quotes, braces and brackets, the
// surrounding punctuation, a leading article ("a leopard" is "LEOPARD") and
// a trailing article, preposition or conjunction ("house of" is "HOUSE"),
// and puts it in capitals; a gloss
// longer than 30 characters is cut at its last blank within 31 (hard at 30
// for a longer word) and finished again. The meaning is empty only when
// the definition holds no letter.
#pragma once

#include <string>

#include "lexicon/TeiEntry.h"

namespace numerika {

inline constexpr std::size_t GlossWidth = 30;

std::string glossof(const TeiEntry& entry);

}  // namespace numerika
