// The letter help of the analyse screen: five lines per language, the usual
// letters of its alphabet with their names.
#pragma once

#include <array>
#include <string_view>

namespace numerika {

// Lines for rows 15..19 of language 1 Hebrew, 2 Enochian or 3 Greek
// (anything else gives the Hebrew lines).
const std::array<std::string_view, 5>& letterhelp(int language);

}  // namespace numerika
