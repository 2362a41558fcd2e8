// A fresh directory of a test's own under the system's temporary directory,
// removed with all it holds when the object goes; and the current directory
// changed for a scope.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace numerika::test {

class TempDir {
public:
    // tag names the directory ("nk-<tag>-XXXXXX"), for a test left behind
    // by a crash to be told apart.
    explicit TempDir(std::string_view tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Makes a directory the current one until the object goes.
class CurrentDir {
public:
    explicit CurrentDir(const std::filesystem::path& dir);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace numerika::test
