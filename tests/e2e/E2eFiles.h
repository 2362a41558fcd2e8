// Files for the end-to-end tests: whole-file read and write, and a ready
// workspace made by the real mkworkspace program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/TmuxSession.h"

namespace numerika::e2e {

inline std::string readfile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writefile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes a fresh workspace in dir (removing what was there) with the
// mkworkspace program of bin; true when it succeeded. Without lexicon it
// holds the sample words only (mkworkspace is pointed at a SWORD directory
// with no modules), the small workspace most screens are checked on.
inline bool makeworkspace(const std::string& bin, const std::filesystem::path& dir, bool lexicon = false) {
    std::filesystem::remove_all(dir);
    const std::string sword = lexicon ? "" : "--sword " + TmuxSession::quote((dir / "no-sword").string()) + " ";
    const std::string command = TmuxSession::quote(bin + "/mkworkspace") + " " + sword +
                                TmuxSession::quote(dir.string()) + " >/dev/null" + (lexicon ? "" : " 2>&1");
    return std::system(command.c_str()) == 0;
}

}  // namespace numerika::e2e
