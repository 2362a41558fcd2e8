// The fixture of a test that works in a fresh temporary directory: its
// files written and read back as raw bytes by name, and settings that name
// the directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Bytes.h"
#include "common/TempDir.h"
#include "common/WordFiles.h"
#include "records/Settings.h"

namespace numerika::test {

class TempDirTest : public ::testing::Test {
protected:
    // The directory empty again, for a test that sets up afresh midway.
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(entry.path());
    }

    // A path in the directory, as the code under test takes it.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Settings whose DataPath and ProgramPath are the directory.
    Settings settings() const {
        const std::string prefix = dir_.string() + "/";
        return Settings{"A:", "B:", prefix, prefix};
    }

    void writebytes(const std::string& name, const Bytes& bytes) const { test::writebytes(path(name), bytes); }
    void writetext(const std::string& name, const std::string& text) const { test::writetext(path(name), text); }
    Bytes readbytes(const std::string& name) const { return test::readbytes(path(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    TempDir temp_;
    const std::filesystem::path dir_ = temp_.path();
};

}  // namespace numerika::test
