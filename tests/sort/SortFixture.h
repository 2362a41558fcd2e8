// Helpers for the rebuild tests: a fresh temporary directory that is the
// current directory for the test (numsort reads "numerika.set" there), data
// files built from records, index files read back as entries.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/TempDir.h"
#include "records/WordRecord.h"

namespace numerika::test {

using test::Bytes;

class SortDirTest : public ::testing::Test {
protected:

    void writebytes(const std::string& name, const Bytes& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        test::writebytes((dir_ / name).string(), bytes);
    }
    void writetext(const std::string& name, const std::string& text) const {
        writebytes(name, Bytes(text.begin(), text.end()));
    }
    Bytes readbytes(const std::string& name) const { return test::readbytes((dir_ / name).string()); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

    // The entries of an index file as signed 16-bit numbers.
    std::vector<int> entries(const std::string& name) const {
        const Bytes b = readbytes(name);
        EXPECT_EQ(b.size() % 2, 0u) << name;
        std::vector<int> out;
        for (std::size_t i = 0; i + 1 < b.size(); i += 2)
            out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(b[i] | (b[i + 1] << 8))));
        return out;
    }

    TempDir temp_{"sort"};
    const std::filesystem::path dir_ = temp_.path();

private:
    CurrentDir here_{dir_};
};

struct Word {
    std::string word;
    std::string meaning;
    int v1 = 0, v2 = 0, v3 = 0, v4 = 0;
};

// The bytes of a data file holding these records in order. The meaning is
// stored as given (not upper-cased) so that a test can sort on any bytes.
inline Bytes datafile(const std::vector<Word>& words, std::int16_t language = 1) {
    Bytes out;
    for (const Word& w : words) {
        WordRecord r;
        setfield(r.word, w.word);
        setfield(r.meaning, w.meaning);
        r.language = language;
        r.value1 = static_cast<std::int16_t>(w.v1);
        r.value2 = static_cast<std::int16_t>(w.v2);
        r.value3 = static_cast<std::int16_t>(w.v3);
        r.value4 = static_cast<std::int16_t>(w.v4);
        const auto b = r.encode();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// n records whose word and values are all the same.
inline Bytes uniformdatafile(int n) {
    WordRecord r;
    r.setword("AB");
    r.language = 1;
    r.value1 = 3;
    const auto b = r.encode();
    Bytes out;
    out.reserve(static_cast<std::size_t>(n) * b.size());
    for (int k = 0; k < n; ++k) out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace numerika::test
