// What the readers of a SWORD directory share: its .conf files, and the
// comparison of the names and values they hold, which go in any case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace numerika {

// The .conf files of swordpath/mods.d in name order (none when it is missing),
// so that the first one naming a module wins whatever order the directory lists.
std::vector<std::filesystem::path> conffiles(const std::string& swordpath);

// The text in small letters (ASCII).
std::string lowered(std::string_view text);
// The same letters, in any case (ASCII).
bool sameletters(std::string_view a, std::string_view b);

}  // namespace numerika
