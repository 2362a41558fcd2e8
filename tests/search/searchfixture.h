// Fixtures for the search and record display tests: a temporary data
// directory with data files, indexes sorted by a key and a comment file,
// written as raw bytes, and the records read back.
#pragma once

#include <gtest/gtest.h>

#include "common/TempDirTest.h"
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "search/KeyCompare.h"
#include "records/CommentRecord.h"
#include "records/IndexFiles.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::test {

using test::makeword;

class SearchDirTest : public TempDirTest {
protected:
    // "numerika.dat" (1) or "numcalls.dat" (2) holding exactly these records.
    void writedata(int datafile, const std::vector<WordRecord>& records) const {
        writebytes(datafile == 1 ? "numerika.dat" : "numcalls.dat", wordbytes(records));
    }
    void writeindex(int indexnumber, const std::vector<std::int16_t>& entries) const {
        writebytes(std::string(standardindex(indexnumber)->filename), encodeindex(entries));
    }
    // The data file of the index and the index sorted on its key.
    void writeindexed(int indexnumber, const std::vector<WordRecord>& records) const {
        writedata(standardindex(indexnumber)->datafile, records);
        writeindex(indexnumber, sortedentries(records, standardindex(indexnumber)->key));
    }
    void writecomments(const std::vector<std::string>& lines) const {
        writebytes("comment.dat", commentbytes(lines));
    }
    // Record n (from 1) of a data file as it is on disk.
    WordRecord storedrecord(int datafile, int n) const {
        const Bytes all = readbytes(datafile == 1 ? "numerika.dat" : "numcalls.dat");
        const std::size_t at = WordRecordSize * static_cast<std::size_t>(n - 1);
        EXPECT_GE(all.size(), at + WordRecordSize);
        if (all.size() < at + WordRecordSize) return WordRecord{};
        return WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(all.data() + at, WordRecordSize));
    }
    std::vector<std::string> storedcomments() const {
        const Bytes all = readbytes("comment.dat");
        std::vector<std::string> lines;
        for (std::size_t at = 0; at + CommentRecordSize <= all.size(); at += CommentRecordSize)
            lines.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                               all.begin() + static_cast<std::ptrdiff_t>(at + CommentRecordSize));
        return lines;
    }
};

}  // namespace numerika::test
