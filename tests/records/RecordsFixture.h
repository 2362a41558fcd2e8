// Test helpers for the records tests: a fresh temporary directory per test,
// and files written and read back as raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::test {

using Bytes = std::vector<std::uint8_t>;

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("nk_records_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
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
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    void writetext(const std::string& name, const std::string& text) const {
        writebytes(name, Bytes(text.begin(), text.end()));
    }
    Bytes readbytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    std::filesystem::path dir_;
};

// n records, record k holding word "W<k>" and value1 = k, encoded.
inline Bytes datafilebytes(int n) {
    Bytes out;
    for (int k = 1; k <= n; ++k) {
        WordRecord r;
        r.setword("W" + std::to_string(k));
        r.language = LanguageCode::Hebrew;
        r.value1 = static_cast<std::int16_t>(k);
        const auto b = r.encode();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Index bytes of these entries, little-endian.
inline Bytes indexbytes(std::initializer_list<int> entries) {
    Bytes out;
    for (const int e : entries) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(e));
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

}  // namespace numerika::test
