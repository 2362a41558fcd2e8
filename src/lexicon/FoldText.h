// Running text of a dictionary entry (UTF-8) as code page 437, the
// character set of the comment and meaning fields.
#pragma once

#include <string>
#include <string_view>

namespace numerika {

enum class Fold {
    Cp437,  // keep every character code page 437 has (â, é, ü ...)
    Ascii   // plain ASCII: accented letters lose their accents
};

// Hebrew and Greek letters become their transliteration (אלהים -> ALHIM,
// λόγος -> LOGOS), their points and accents dropped; typographic quotes and
// dashes become ' " -; a character the fold has no room for loses its
// accents (ĕ -> e, ţ -> t), and one with nothing left becomes '?'. Line
// breaks and tabs become blanks; other control characters are dropped, and
// so are the glyphs of codes 1..31 and 127: the result holds no control
// code. Text that is not valid UTF-8 folds to '?' for each byte that is not.
std::string foldtext(std::string_view utf8, Fold fold);

// utf8 with its typographic quotes and dashes made plain (’ -> ', ‐ -> -)
// and everything else as it is: a lemma so written still transliterates.
std::string plainmarks(std::string_view utf8);

// The code point at index (counted in code points) of utf8 as "U+05C6",
// or "" when there is none: how a character the screen cannot show is named.
std::string codepointat(std::string_view utf8, std::size_t index);

// The text with braces and brackets (the source's marks for added words)
// removed and every run of blanks made one, with no blank at either end.
std::string tidytext(std::string_view text);

}  // namespace numerika
