// Stored words by the text of their meaning or by their word: each data
// file read once from the first record to the last.
#pragma once

#include <string>
#include <string_view>

namespace numerika::cli {

// meaning (code page 437) holds text, case-insensitive: as whole words
// (a run of them, "LOVE" in "HAVE AFFECTION, LOVE" but not in "LOVELY"),
// or anywhere with part.
bool meaningholds(std::string_view meaning, std::string_view text, bool part);

// word matches pattern, case-sensitive (case marks the letters), "*" any
// run of characters and "?" one.
bool wordmatches(std::string_view word, std::string_view pattern);

}  // namespace numerika::cli
