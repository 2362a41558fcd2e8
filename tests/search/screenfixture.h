// Fixture for the Search screen and record display tests: a data directory
// (searchfixture.h), a shared block set up as nummain sets it, a scripted
// console, and helpers to read screen rows and build expected ones.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ScriptedConsole.h"
#include "records/IndexCursor.h"
#include "search/KeySearch.h"
#include "shared/SharedBlock.h"
#include "search/searchfixture.h"

namespace numerika::test {

class SearchScreenTest : public SearchDirTest {
protected:
    void SetUp() override {
        SearchDirTest::SetUp();
        block.settings = settings();
        setupdefinitions(block);
        for (auto& line : block.ScreenLines) line = std::string(80, '\xB0');
    }

    // Index 1 over these Hebrew/Greek records, opened with its data file as
    // the record display has them, at entry 1.
    void openindexed(const std::vector<WordRecord>& records) {
        writeindexed(1, records);
        IndexCursor& cur = block.cursor;
        ASSERT_EQ(opendatafile(console, block.settings, cur, 1), FileStatus::Ok);
        ASSERT_EQ(openindexfile(console, block.settings, cur, 1), FileStatus::Ok);
        setentrycount(cur, EntryCountRule::IndexEntries);
        cur.position = 1;
        positionedread(cur, 1);
    }

    // Columns 2..79 of row r (inside the frames), trailing blanks removed.
    std::string inside(int r) const {
        std::string t = console.text(r, 2, 79);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
    // The expected inside of a row: texts at their columns, blanks between.
    static std::string placed(std::initializer_list<std::pair<int, std::string_view>> parts) {
        std::string row;
        for (const auto& [col, text] : parts) {
            const std::size_t at = static_cast<std::size_t>(col - 2);
            if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
            row.replace(at, text.size(), text);
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }

    ScriptedConsole console;
    SharedBlock block;
};

}  // namespace numerika::test
