// The texts of the title program's two boxes.
#pragma once

#include <string>
#include <vector>

namespace numerika {

inline constexpr int TitleWidth = 46;    // characters in each title box line
inline constexpr int CreditsWidth = 30;  // characters in each credits box line

// text centred by blanks in width characters (the extra blank of an odd
// remainder on the right), or cut to width.
std::string centredline(const std::string& text, int width);

// Ten lines of 46 characters: the product name spaced out, the subtitle,
// the version and the author line.
std::vector<std::string> titlelines();
// Six lines of 30 characters: the libraries the programs are built on.
std::vector<std::string> creditlines();

}  // namespace numerika
