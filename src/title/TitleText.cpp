// The title and credits box lines.
#include "title/TitleText.h"

#include "platform/Version.h"

namespace numerika {

// Builds the fixed-width lines of both boxes, padding or cutting each text so that a line fills
// its box exactly. For example, 31 characters in a width of 46 leave 15 blanks, 7 on the left and
// 8 on the right.
std::string centredline(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return text.substr(0, w);
    const std::size_t left = (w - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(w - left - text.size(), ' ');
}

// The two lines padded by hand must also add up to TitleWidth: 14 + 15 + 17 and 11 + 22 + 13 are
// both 46.
std::vector<std::string> titlelines() {
    const std::string blank(TitleWidth, ' ');
    return {
        blank,
        std::string(14, ' ') + "N U M E R I K A" + std::string(17, ' '),
        blank,
        std::string(11, ' ') + "Analysis and Data Base" + std::string(13, ' '),
        blank,
        blank,
        centredline("Version " + std::string(NumerikaShortVersion) + " for text terminals", TitleWidth),
        centredline("Written by the Numerika project", TitleWidth),
        blank,
        blank,
    };
}

std::vector<std::string> creditlines() {
    const std::string blank(CreditsWidth, ' ');
    return {
        blank,
        centredline("Screens drawn with ncurses", CreditsWidth),
        blank,
        centredline("Built on the C++ library", CreditsWidth),
        centredline("Tested with GoogleTest", CreditsWidth),
        blank,
    };
}

}  // namespace numerika
