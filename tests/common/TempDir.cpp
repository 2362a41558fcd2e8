/*
 * Ties a temporary directory and a change of the current directory to the lifetime of objects. The
 * constructors throw on failure; the destructors drop errors through an error_code.
 */
#include "common/TempDir.h"

#include <stdlib.h>

#include <stdexcept>

namespace numerika::test {

TempDir::TempDir(std::string_view tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("nk-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CurrentDir::CurrentDir(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentDir::~CurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace numerika::test
