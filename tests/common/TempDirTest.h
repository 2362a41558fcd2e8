// Shared test fixtures: a fresh temporary directory per test with its files
// written and read back as raw bytes, and word records built field by field.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::test {

using Bytes = std::vector<std::uint8_t>;

// Gives a test its own directory and the means to fill it with records and raw files. The
// directory exists only between SetUp and TearDown, so a derived fixture that overrides SetUp has
// to call this one before it uses dir_ or the file helpers. makeword stands apart from the fixture
// and fills a record in memory; nothing is stored until its encoded bytes are written.
inline WordRecord makeword(std::string_view word, std::string_view meaning, int language, int v1 = 0, int v2 = 0,
                           int v3 = 0, int v4 = 0, std::string_view location = "", std::int32_t commentstart = 0,
                           std::int16_t commentcount = 0) {
    WordRecord r;
    r.setword(word);
    r.setmeaning(meaning);
    // The int arguments spare callers a cast, but are cut to 16 bits: 40000 would be stored as
    // -25536.
    r.language = static_cast<std::int16_t>(language);
    r.value1 = static_cast<std::int16_t>(v1);
    r.value2 = static_cast<std::int16_t>(v2);
    r.value3 = static_cast<std::int16_t>(v3);
    r.value4 = static_cast<std::int16_t>(v4);
    r.setlocation(location);
    r.commentstart = commentstart;
    r.commentcount = commentcount;
    return r;
}

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in their names, which would otherwise make nested
        // directories.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("nk_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A path in the directory, as the code under test takes it.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Settings whose DataPath and ProgramPath are the directory.
    Settings settings() const {
        const std::string prefix = dir_.string() + "/";
        return Settings{"A:", "B:", prefix, prefix};
    }

    void writebytes(const std::string& name, const Bytes& bytes) const {
        // The old content is dropped, so a shorter file leaves no tail of the former one.
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writetext(const std::string& name, const std::string& text) const {
        writebytes(name, Bytes(text.begin(), text.end()));
    }
    // A file that cannot be opened reads as empty; use exists() to tell a missing file from an
    // empty one.
    Bytes readbytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    std::filesystem::path dir_;
};

}  // namespace numerika::test
