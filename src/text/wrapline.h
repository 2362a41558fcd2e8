// WRAPLINE and INSERTCHAR: the word-wrap steps of the paragraph editor.
#pragma once

#include <string>
#include <vector>

namespace numerika {

// Splits off the first line of at most width characters at the last blank
// that fits (a longer word is cut): text <- that line, blank-padded to
// exactly width; rest <- the remainder, trailing blanks removed.
void WRAPLINE(std::string& text, std::string& rest, int width);

// lines holds the height lines of the area (lines[0] is line 1), each
// exactly width characters. Inserts character at (line, column), both
// 1-based, re-wrapping the following lines when the line is full (text
// pushed past the last line is lost), and moves line and column to just
// after the inserted character (column may become width + 1). When the
// character itself was pushed out, line <- height + 1 and column <- 1.
void INSERTCHAR(std::vector<std::string>& lines, char character, int& line, int& column, int width,
                int height);

}  // namespace numerika
