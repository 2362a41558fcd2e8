// One dictionary entry in the TEI markup of the SWORD dictionaries, taken
// apart into its headword and its body:
//   <entryFree n="430"> <orth>lemma</orth> <orth type="trans">...</orth>
//     <pron>...</pron> <def>... <hi rend="italic">gods</hi> ...
//     <ref target="StrongsHebrew:433">H433</ref> ...</def> </entryFree>
// The Greek entries put the derivation in <orig> inside <def>, and may
// carry further text, lemmas and definitions after the first <def>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace numerika {

// A run of the body's text, UTF-8 as in the entry.
struct TeiPiece {
    enum class Kind {
        Text,      // plain text (a line break is a blank)
        Emphasis,  // <hi rend="italic"> or <hi rend="bold">: a rendering
        Reference  // <ref>: "H433", "G3004", or a passage such as "Gen 25:25"
    };
    Kind kind = Kind::Text;
    bool definition = false;  // inside <def>
    bool derivation = false;  // inside <orig>
    std::string text;
};

struct TeiEntry {
    bool parsed = false;  // false: not well-formed, or no <entryFree>
    int number = 0;       // the n attribute (leading zeros allowed), 0 if absent
    std::string lemma;    // the first <orth> without a type, trimmed
    std::string transliteration;  // the first <orth type="trans">
    std::string pronunciation;    // the first <pron>
    // Everything after the headword (from the node after the first <pron>,
    // or after the transliteration when there is no <pron>). A further
    // lemma inside the body is left out: its transliteration follows it.
    std::vector<TeiPiece> body;
};

TeiEntry parseteientry(std::string_view xml);

// A dictionary number written in decimal digits, leading zeros allowed
// ("00430" is 430); 0 when text is anything else or above 9999999.
int entrynumber(std::string_view text);

// A reference's text in the short form "H433": the letter and the number
// without leading zeros ("H0175" -> "H175"); any other text as it is.
std::string shortreference(std::string_view text);

}  // namespace numerika
