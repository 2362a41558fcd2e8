// splitcomments and countcommentlines.
#include "shared/comments.h"

#include "platform/Blanks.h"
#include "text/wrapline.h"

namespace numerika {

void splitcomments(const std::string& text, std::span<std::string> lines, int width) {
    // The copy leaves the caller's text unchanged; each turn passes on what WRAPLINE cut off.
    std::string rest = text;
    for (std::string& line : lines) {
        std::string next;
        line = rest;
        WRAPLINE(line, next, width);
        rest = std::move(next);
    }
}

int countcommentlines(const SharedBlock& block) {
    int n = 0;
    for (const std::string& line : block.CommentLines) {
        // The first blank line ends the count: text, blank, text gives 1.
        if (allblank(line)) break;
        ++n;
    }
    return n;
}

}  // namespace numerika
