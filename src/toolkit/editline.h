// EDITLINE: edits one fixed-width field in place at the cursor and reports
// how the user left it, so a caller can move between the fields of a form.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Console.h"

namespace numerika {

// Edits text at the cursor position; text keeps its length (the field width).
// exitcode <- 1 when left with Up, -1 with Down, 0 with Enter. Escape brings
// back the entry text without leaving. The cursor is left visible at the field.
void EDITLINE(Console& console, std::string& text, int& exitcode);

// What a field does with typed characters beyond the plain editor.
struct FieldInput {
    // Typed characters (those code page 437 lacks included) go through it;
    // a character that becomes several cells goes in whole or, when it does
    // not fit before the field's end, is refused with the end-of-field beep.
    // A refused character beeps. Empty: the plain editor.
    CharFilter filter;
    // Called after every key with the field as it then stands.
    std::function<void(const std::string& text)> changed;
};
void EDITLINE(Console& console, std::string& text, int& exitcode, const FieldInput& input);

// Word moves shared with the paragraph editor. p is a 0-based offset into
// line (0..size, size meaning just past the last character).
// Right: over non-blanks, then blanks, stopping on the next word's first
// character or at size - 1; from past the end the cursor stays.
int wordright(std::string_view line, int p);
// Left: to the start of the previous word (from inside a word, the word
// before it), stopping at 0.
int wordleft(std::string_view line, int p);

}  // namespace numerika
