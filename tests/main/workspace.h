// A fresh workspace in a temporary directory for the main program's tests:
// settings, background screen, data and comment files, and helpers to read
// back what the program stored. The test runs with it as current directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main/NumMain.h"
#include "platform/ScriptedConsole.h"
#include "records/CommentRecord.h"
#include "records/WordRecord.h"

namespace numerika::testing {

namespace fs = std::filesystem;

// Tests derive from this fixture, store records through the write helpers, run the program, and
// decode the files again with the read helpers. Data files are reached by full path, while the
// settings and screen files rely on the current directory.
class Workspace : public ::testing::Test {
protected:
    void SetUp() override {
        // On a second run the current directory is already the workspace, and saving that would
        // make TearDown return to a directory it is about to delete.
        if (old_.empty()) old_ = fs::current_path();  // SetUp may run again inside a test
        // The process id keeps test processes that run side by side in separate directories.
        root_ = fs::temp_directory_path() /
                ("nk-main-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier SetUp in the same test, or an aborted run with the same process
        // id, has left.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "prog");
        // Must come before setupfiles, which writes numerika.set and numerika.scr under relative
        // names.
        fs::current_path(root_);
        setupfiles();
    }
    // Settings, screen file and empty data files, as a new workspace has.
    void setupfiles() {
        writetext("numerika.set", "A:\r\nC:\r\n" + programpath() + "\r\n" + datapath() + "\r\n");
        std::string screen;
        // Each row is filled with its own letter, 'a' for row 1 to 'y' for row 25, so a character
        // read back tells which background row it came from.
        for (int r = 1; r <= 25; ++r) screen += std::string(80, static_cast<char>('a' + r - 1)) + "\r\n";
        writetext("numerika.scr", screen);
        // An empty list still creates the file, so the data files exist and hold no records. No
        // comment.dat is made here; until one is written, readcomments returns an empty list.
        writebytes(data("numerika.dat"), {});
        writebytes(data("numcalls.dat"), {});
    }
    void TearDown() override {
        // Leave the directory before removing it, or the process would be left in a current
        // directory that no longer exists.
        fs::current_path(old_);
        fs::remove_all(root_);
    }

    // The closing slash is needed because file names are appended to these paths directly.
    std::string programpath() const { return (root_ / "prog").string() + "/"; }
    std::string datapath() const { return (root_ / "data").string() + "/"; }
    std::string data(const std::string& name) const { return datapath() + name; }

    static void writetext(const std::string& path, const std::string& text) {
        // Binary mode keeps the "\r\n" line ends exactly as given. The temporary stream closes at
        // the end of the statement, so the text is in the file on return.
        std::ofstream(path, std::ios::binary) << text;
    }
    static void writebytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> readbytes(const std::string& path) {
        // A file that cannot be opened reads as empty, so a test cannot tell it from an empty one
        // by the result.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The defaults give a word without comments. A start counts from 1, as commentsof reads it.
    static WordRecord word(std::string_view text, std::int16_t language = 1, std::int32_t start = 0,
                           std::int16_t count = 0) {
        WordRecord w;
        w.setword(text);
        w.language = language;
        w.commentstart = start;
        w.commentcount = count;
        return w;
    }
    void writewords(const std::string& name, const std::vector<WordRecord>& words) {
        std::vector<std::uint8_t> bytes;
        for (const auto& w : words) {
            const auto b = w.encode();
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        writebytes(data(name), bytes);
    }
    std::vector<WordRecord> readwords(const std::string& name) const {
        const auto bytes = readbytes(data(name));
        std::vector<WordRecord> out;
        // Only whole records are decoded; a shorter tail at the end of the file is left out
        // without an error.
        for (std::size_t at = 0; at + WordRecordSize <= bytes.size(); at += WordRecordSize)
            out.push_back(WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(bytes.data() + at,
                                                                                           WordRecordSize)));
        return out;
    }
    void writecomments(const std::vector<std::string>& lines) {
        std::vector<std::uint8_t> bytes;
        for (const auto& l : lines) {
            const auto b = CommentRecord::fromtext(l).encode();
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        writebytes(data("comment.dat"), bytes);
    }
    // Lines come back at full record width with their padding; commentsof trims them.
    std::vector<std::string> readcomments() const {
        const auto bytes = readbytes(data("comment.dat"));
        std::vector<std::string> out;
        for (std::size_t at = 0; at + CommentRecordSize <= bytes.size(); at += CommentRecordSize)
            out.emplace_back(reinterpret_cast<const char*>(bytes.data() + at), CommentRecordSize);
        return out;
    }
    // The trimmed comment lines a word points to.
    std::vector<std::string> commentsof(const WordRecord& w) const {
        const auto all = readcomments();
        std::vector<std::string> out;
        for (int j = 0; j < w.commentcount; ++j) {
            // Comment records are numbered from 1: start 3 with count 2 reads indexes 2 and 3. A
            // start of 0 turns the first index into a huge unsigned number, which the check below
            // catches.
            const std::size_t at = static_cast<std::size_t>(w.commentstart - 1 + j);
            if (at >= all.size()) {
                // The marker keeps one entry per counted line, so a bad pointer shows up in the
                // comparison at its own place.
                out.emplace_back("<past the end>");
                continue;
            }
            out.emplace_back(trimright(all[at]));
        }
        return out;
    }

    fs::path root_;

private:
    fs::path old_;
};

// Padded to a width, as the screen shows a blank-padded field.
inline std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    // resize also cuts: a text longer than the width loses its end.
    s.resize(width, ' ');
    return s;
}

}  // namespace numerika::testing
