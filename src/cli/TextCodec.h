// Text between the files (code page 437 bytes) and the command line (UTF-8),
// and the names of the languages as the command line writes and reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/WordRecord.h"

namespace numerika::cli {

// Every byte as the UTF-8 form of its code page 437 glyph, so codes 1..31
// (the deleted mark among them) show as their symbols and never as control
// characters; code 0 becomes U+0000.
std::string utf8ofcp437(std::string_view bytes);
// The same, appended to out.
void appendutf8ofcp437(std::string& out, std::string_view bytes);

struct Cp437Text {
    std::string bytes;
    std::string error;  // "" when every character has a code page 437 form
};
// UTF-8 text as code page 437 bytes. A character that code page 437 cannot
// hold, or invalid UTF-8, is refused with a sentence naming it. With
// linebreaks, line feeds and carriage returns are kept as themselves (they
// separate comment lines; the glyphs of codes 10 and 13 stay as they are).
Cp437Text cp437ofutf8(std::string_view utf8, bool linebreaks = false);

// A word as a data base stores it, taken from UTF-8 text. Native letters
// are transliterated for the language (Hebrew and Greek letters), and
// every other character is taken as its code page 437 byte. With stored
// true the text may be a stored transliteration (an export): a word whose
// every character code page 437 holds is taken byte for byte, even where a
// character is also a Greek letter (the glyphs of codes 224..238); a word
// with any other character is native letters, transliterated whole.
Cp437Text wordofutf8(std::string_view utf8, std::int16_t language, bool stored);

// A word given on the command line, transliterated and analysed as a
// record of language; error says why not ("" when it was taken).
struct GivenWord {
    WordRecord record;
    std::string error;
};
GivenWord analysegiven(std::string_view utf8, std::int16_t language);

// "Hebrew", "Enochian", "Greek" for 1, 2, 3; the number otherwise.
std::string languagename(std::int16_t language);
// "hebrew", "enochian", "greek": the name a command line takes and JSON
// writes (any other code is "hebrew", as it is counted).
std::string languagekey(std::int16_t language);
// A language as given on the command line or in an import: a name (any
// case) or its code 1..3.
std::optional<std::int16_t> parselanguage(std::string_view text);

}  // namespace numerika::cli
