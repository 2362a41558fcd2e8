// FFFILE, FNXTFILE and GAFILE over a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "common/TempDir.h"
#include "toolkit/findfile.h"

using namespace numerika;
namespace fs = std::filesystem;

namespace {

// Checks a file search that can be stepped one match at a time or gathered into an array. Tests
// create small files in a temporary directory and search it by full path. FFFILE starts a search
// and leaves its state in a FindRecord, which FNXTFILE then advances, so the same record must go
// to both. GAFILE needs no record: it fills the caller's vector and reports a count.
class FindFileTest : public ::testing::Test {
protected:

    void make(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    test::TempDir temp_{"findfile"};
    // Initialised from temp_, so it must stay declared after it: members are built in declaration
    // order.
    const fs::path dir_ = temp_.path();
};

}  // namespace

TEST_F(FindFileTest, FirstAndNextStepThroughTheMatches) {
    make("a.spl");
    make("b.spl");
    make("c.idx");
    FindRecord record;
    int result = 0;
    FFFILE(path("*.spl"), record, result);
    ASSERT_EQ(result, FindFound);
    // A set, because the order in which a directory yields its entries is not fixed.
    std::set<std::string> seen{record.name()};
    FNXTFILE(record, result);
    ASSERT_EQ(result, FindFound);
    seen.insert(record.name());
    EXPECT_EQ(seen, (std::set<std::string>{"a.spl", "b.spl"}));
    FNXTFILE(record, result);
    EXPECT_EQ(result, FindNoMoreFiles);
    EXPECT_EQ(record.name(), "");
    // Asking again after the end gives the same code, so a loop may overrun safely.
    FNXTFILE(record, result);
    EXPECT_EQ(result, FindNoMoreFiles);
}

TEST_F(FindFileTest, ResultCodesForMissingFilesPathsAndRecords) {
    make("numerika.dat");
    FindRecord record;
    int result = 0;
    FFFILE(path("numerika.dat"), record, result);
    EXPECT_EQ(result, FindFound);
    EXPECT_EQ(record.name(), "numerika.dat");
    FFFILE(path("NUMERIKA.DAT"), record, result);  // names match without regard to case
    EXPECT_EQ(result, FindFound);
    FFFILE(path("comment.dat"), record, result);
    EXPECT_EQ(result, FindFileNotFound);
    FFFILE(path("nodir/numerika.dat"), record, result);
    EXPECT_EQ(result, FindPathNotFound);
    // A record that never went through FFFILE reports file not found, not the end of a search.
    FindRecord never;
    FNXTFILE(never, result);
    EXPECT_EQ(result, FindFileNotFound);
}

TEST_F(FindFileTest, SubdirectoriesMatchToo) {
    fs::create_directory(dir_ / "sub.spl");
    FindRecord record;
    int result = 0;
    FFFILE(path("*.spl"), record, result);
    EXPECT_EQ(result, FindFound);
    EXPECT_EQ(record.name(), "sub.spl");
}

TEST_F(FindFileTest, GafileFillsTheArrayUpToItsSize) {
    // 60 matches for 50 slots: the count stops at 50, the vector's size, and the vector does not
    // grow.
    for (int k = 0; k < 60; ++k) make("f" + std::to_string(k) + ".spl");
    make("other.idx");
    std::vector<std::string> names(50);
    int count = -1;
    GAFILE(path("*.spl"), names, count);
    EXPECT_EQ(count, 50);
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), 50u);
    for (const auto& n : names) EXPECT_TRUE(n.size() > 4 && n.ends_with(".spl")) << n;

    std::vector<std::string> room(100);
    GAFILE(path("*.spl"), room, count);
    EXPECT_EQ(count, 60);
    // Slots 0 to 59 hold names; slot 60 is the first one left untouched.
    EXPECT_EQ(room[60], "");
}

TEST_F(FindFileTest, GafileWithoutAMatchLeavesTheArrayAlone) {
    make("a.idx");
    std::vector<std::string> names = {"keep", "these"};
    // Starts at -1 so that the 0 below proves GAFILE wrote the count.
    int count = -1;
    GAFILE(path("*.spl"), names, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "these"}));
    GAFILE(path("missing/*.spl"), names, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "these"}));
}
