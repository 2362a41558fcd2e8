// A SWORD directory of a test's own, made from the installed one: the
// dictionary modules a test needs, each copied (to be damaged) or linked.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace numerika::test {

enum class ModuleFiles { Copied, Linked };

// The directory sword with, for each module named (as its .conf is,
// "strongsgreek"), its .conf in mods.d and its files in
// modules/lexdict/zld, taken from the SWORD directory from.
inline std::filesystem::path swordcopy(const std::filesystem::path& sword, const std::filesystem::path& from,
                                       std::initializer_list<std::pair<std::string, ModuleFiles>> modules) {
    namespace fs = std::filesystem;
    const fs::path zld = "modules/lexdict/zld";
    fs::create_directories(sword / "mods.d");
    fs::create_directories(sword / zld);
    for (const auto& [name, files] : modules) {
        fs::copy_file(from / "mods.d" / (name + ".conf"), sword / "mods.d" / (name + ".conf"));
        if (files == ModuleFiles::Linked) fs::create_directory_symlink(from / zld / name, sword / zld / name);
        else fs::copy(from / zld / name, sword / zld / name);
    }
    return sword;
}

}  // namespace numerika::test
