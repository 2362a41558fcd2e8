// Cutting a comment paragraph into the block's comment lines and counting
// the lines that hold text.
#pragma once

#include <span>
#include <string>

#include "shared/SharedBlock.h"

namespace numerika {

// Cuts text into lines[0], lines[1], ... in turn, each with the word-wrap
// cut of the paragraph editor (at the last blank within width + 1
// characters, else hard at width), blank-padded to width. Text left after
// the last line is dropped; lines after the text ends become all blanks.
void splitcomments(const std::string& text, std::span<std::string> lines, int width);

// The number of leading CommentLines that are not all blanks (0..5).
int countcommentlines(const SharedBlock& block);

}  // namespace numerika
