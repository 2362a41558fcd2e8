// A fresh workspace in a temporary directory for the main program's tests:
// settings, background screen, data and comment files, and helpers to read
// back what the program stored. The test runs with it as current directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "common/WordFiles.h"
#include "records/CommentRecord.h"

#include "main/NumMain.h"
#include "platform/ScriptedConsole.h"
#include "records/WordRecord.h"

namespace numerika::testing {

namespace fs = std::filesystem;

class Workspace : public ::testing::Test {
protected:
    // SetUp may run again inside a test: the workspace starts afresh.
    void SetUp() override {
        for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "prog");
        setupfiles();
    }
    // Settings, screen file and empty data files, as a new workspace has.
    void setupfiles() {
        writetext("numerika.set", "A:\r\nC:\r\n" + programpath() + "\r\n" + datapath() + "\r\n");
        writetext("numerika.scr", test::letteredscreen());
        writebytes(data("numerika.dat"), {});
        writebytes(data("numcalls.dat"), {});
    }

    std::string programpath() const { return (root_ / "prog").string() + "/"; }
    std::string datapath() const { return (root_ / "data").string() + "/"; }
    std::string data(const std::string& name) const { return datapath() + name; }

    static void writetext(const std::string& path, const std::string& text) { test::writetext(path, text); }
    static void writebytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        test::writebytes(path, bytes);
    }
    static std::vector<std::uint8_t> readbytes(const std::string& path) { return test::readbytes(path); }

    static WordRecord word(std::string_view text, std::int16_t language = 1, std::int32_t start = 0,
                           std::int16_t count = 0) {
        return test::makeword(text, "", language, 0, 0, 0, 0, "", start, count);
    }
    void writewords(const std::string& name, const std::vector<WordRecord>& words) {
        writebytes(data(name), test::wordbytes(words));
    }
    std::vector<WordRecord> readwords(const std::string& name) const { return test::wordsof(readbytes(data(name))); }
    void writecomments(const std::vector<std::string>& lines) { writebytes(data("comment.dat"), test::commentbytes(lines)); }
    std::vector<std::string> readcomments() const { return test::linesof(readbytes(data("comment.dat"))); }
    // The trimmed comment lines a word points to.
    std::vector<std::string> commentsof(const WordRecord& w) const {
        const auto all = readcomments();
        std::vector<std::string> out;
        for (int j = 0; j < w.commentcount; ++j) {
            const std::size_t at = static_cast<std::size_t>(w.commentstart - 1 + j);
            if (at >= all.size()) {
                out.emplace_back("<past the end>");
                continue;
            }
            out.emplace_back(trimright(all[at]));
        }
        return out;
    }

    test::TempDir temp_{"main"};
    const fs::path root_ = temp_.path();

private:
    test::CurrentDir here_{root_};
};

// Padded to a width, as the screen shows a blank-padded field.
inline std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

}  // namespace numerika::testing
