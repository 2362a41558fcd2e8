// Finds the running executable through /proc/self/exe.
#include "platform/ProgramLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace numerika {

namespace {
constexpr const char* SharedMarkerFile = "numerika.scr";
}  // namespace

std::string programdirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return {};
    std::string dir = exe.parent_path().string();
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string currentdirectory() {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    if (ec) return {};
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string shareddirectory() {
    const std::string bin = programdirectory();
    if (bin.empty()) return {};
    std::error_code ec;
    // The screen file marks the place: beside the programs while they sit
    // in the build tree, under share/ once installed.
    if (std::filesystem::is_regular_file(bin + SharedMarkerFile, ec)) return bin;
    const std::string installed =
        std::filesystem::weakly_canonical(bin + "../share/numerika", ec).string() + "/";
    if (!ec && std::filesystem::is_regular_file(installed + SharedMarkerFile, ec)) return installed;
    return bin;
}

std::string defaultdatabasedirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path; a relative one is
    // ignored, as desktop programs ignore it.
    if (xdg != nullptr && xdg[0] == '/') {
        std::string dir = xdg;
        if (dir.back() != '/') dir.push_back('/');
        return dir + "numerika/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/numerika/";
    return {};
}

}  // namespace numerika
