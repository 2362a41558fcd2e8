// The workspace of the fault sweeps: a temporary directory that is the
// current directory (the programs read "numerika.set" and "numerika.scr"
// there), with prog/ and data/, a small data base of Hebrew, Greek and
// Enochian words with comment lines, orphan lines, marked records, built
// indexes and special indexes, and a pristine copy of data/ that every
// fault point starts from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Bytes.h"
#include "common/TempDir.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::hardening {

namespace fs = std::filesystem;
using test::Bytes;
using test::readbytes;
using test::writebytes;
using test::writetext;

// One word of a fixture: its fields and the comment lines it owns.
struct FixtureWord {
    std::string word;  // may begin with DeletedMark
    std::string meaning;
    std::int16_t language;
    std::string location;
    std::vector<std::string> lines;
};

class HardWorkspace : public ::testing::Test {
protected:
    void SetUp() override;

    Settings settings() const;
    std::string data(std::string_view name) const;
    std::string prog(std::string_view name) const;

    // Writes both data files and "comment.dat" from these words, with an
    // orphan line (owned by no word) before every other word's lines.
    // Values come from analyseword.
    void writedatabase(const std::vector<FixtureWord>& hebrewgreek, const std::vector<FixtureWord>& enochian);
    // The standard data base: six Hebrew/Greek and four Enochian words,
    // two of them marked, orphan lines between the live ones, the nine
    // standard indexes and one special index of each data file.
    void writestandard();
    // The nine standard indexes as the rebuild writes them.
    void buildindexes();
    // Keeps data/ as it is now; restore() puts it back.
    void keeppristine();
    void restore();

    // A short directory name, as a user's data directory would be: the
    // programs' messages quote the full path of a file.
    test::TempDir temp_{"h"};
    const fs::path root_ = temp_.path();
    const fs::path pristine_ = root_ / "pristine";

private:
    test::CurrentDir here_{root_};
};

}  // namespace numerika::hardening
