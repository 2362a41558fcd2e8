/*
 * Lists a SWORD directory's .conf files and compares text without regard to case, for the readers
 * that look through those files.
 */
#include "swordread/ModsDir.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace numerika {

std::vector<std::filesystem::path> conffiles(const std::string& swordpath) {
    // Given ec, the iterator comes out empty for a missing directory instead of throwing.
    std::error_code ec;
    std::vector<std::filesystem::path> confs;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(swordpath) / "mods.d", ec))
        if (e.path().extension() == ".conf") confs.push_back(e.path());
    std::sort(confs.begin(), confs.end());
    return confs;
}

std::string lowered(std::string_view text) {
    std::string s(text);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool sameletters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace numerika
