// export -o writes into what the user named: a device or a FIFO as it is,
// an ordinary file replaced with its owner, group and mode kept, a file of
// several hard links written in place so that every name shows the
// export; and an export refuses, writing nothing, when a file it must read
// cannot be read to its end.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "clifixture.h"

namespace numerika::test {
namespace {

class ExportOutput : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        WordRecord mlk = word("MLK", 1, "King");
        mlk.commentstart = 1, mlk.commentcount = 1;
        store({mlk, word("IAD", 2, "God")}, {"a line"});
        expected_ = run({"export"}).out;
        ASSERT_FALSE(expected_.empty());
    }
    struct stat statof(const std::string& name) const {
        struct stat st{};
        EXPECT_EQ(::stat(path(name).c_str(), &st), 0) << name;
        return st;
    }
    std::string expected_;
};

TEST_F(ExportOutput, ACharacterDeviceIsWrittenAndStaysADevice) {
    // The null device's numbers, made in the test directory.
    if (::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const Outcome r = run({"export", "-o", path("null")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(S_ISCHR(statof("null").st_mode));
    EXPECT_FALSE(exists("null.tmp"));
}

TEST_F(ExportOutput, AFifoIsWrittenToItsReaderAndOneWithoutAReaderIsRefused) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const Outcome alone = run({"export", "-o", path("pipe")});
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.err, "numerika export: cannot write " + path("pipe") + ": no process reads it\n");

    const int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Outcome r = run({"export", "-o", path("pipe")});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string got(expected_.size() + 16, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    ::close(reader);
    ASSERT_GE(n, 0);
    got.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(got, expected_);
    EXPECT_TRUE(S_ISFIFO(statof("pipe").st_mode));
}

TEST_F(ExportOutput, AFileWithTwoHardLinksIsWrittenInPlaceSoBothNamesShowIt) {
    writetext("a.csv", "an old export that is longer than the new one will be, so the end must go too" +
                           std::string(400, '.'));
    ASSERT_EQ(::link(path("a.csv").c_str(), path("b.csv").c_str()), 0);
    const ino_t inode = statof("a.csv").st_ino;
    const Outcome r = run({"export", "-o", path("a.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readbytes("b.csv"), Bytes(expected_.begin(), expected_.end()));
    EXPECT_EQ(statof("a.csv").st_ino, inode);
    EXPECT_EQ(statof("a.csv").st_nlink, 2u);
    EXPECT_FALSE(exists("a.csv.tmp"));
}

TEST_F(ExportOutput, AFileOfAnotherOwnerKeepsItsOwnerGroupAndMode) {
    writetext("theirs.csv", "old");
    ASSERT_EQ(::chmod(path("theirs.csv").c_str(), 0640), 0);
    if (::chown(path("theirs.csv").c_str(), 4321, 4322) != 0)
        GTEST_SKIP() << "cannot give the file another owner here: " << std::strerror(errno);
    const Outcome r = run({"export", "-o", path("theirs.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    const struct stat st = statof("theirs.csv");
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readbytes("theirs.csv"), Bytes(expected_.begin(), expected_.end()));
}

TEST_F(ExportOutput, ADashIsStandardOutputAsImportTakesItForStandardInput) {
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    const Outcome r = run({"export", "-o", "-"});
    std::filesystem::current_path(here);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected_);
    EXPECT_FALSE(exists("-"));
}

// Nothing beside the target is taken for the export's own temporary, and a
// link to a file not made yet stays a link to the export.
TEST_F(ExportOutput, WhatLiesBesideTheTargetAndALinkToAFileNotYetMadeAreKept) {
    writetext("out.csv.tmp", "the user's own file");
    EXPECT_EQ(run({"export", "-o", path("out.csv")}).status, 0);
    EXPECT_EQ(readbytes("out.csv"), Bytes(expected_.begin(), expected_.end()));
    EXPECT_EQ(readbytes("out.csv.tmp"), Bytes({'t', 'h', 'e', ' ', 'u', 's', 'e', 'r', '\'', 's', ' ', 'o', 'w', 'n',
                                               ' ', 'f', 'i', 'l', 'e'}));

    std::filesystem::create_directory(dir_ / "sub");
    std::filesystem::create_symlink("sub/made.csv", dir_ / "link.csv");
    const Outcome r = run({"export", "-o", path("link.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.csv"));
    EXPECT_EQ(readbytes("sub/made.csv"), Bytes(expected_.begin(), expected_.end()));
}

TEST_F(ExportOutput, AnUnreadableFileStopsTheExportBeforeItsFirstByte) {
    // Neither a comment file nor a data file that is not an ordinary file
    // can be read; as root a mode of 000 would not stop the reading.
    for (const char* name : {"comment.dat", "numcalls.dat"}) {
        SCOPED_TRACE(name);
        const Bytes kept = readbytes(name);
        std::filesystem::remove(dir_ / name);
        std::filesystem::create_directory(dir_ / name);
        writetext("out.csv", "old");
        const Outcome r = run({"export"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "numerika export: cannot read " + std::string(name) +
                             " (not an ordinary file); nothing was exported\n");
        EXPECT_EQ(run({"export", "-o", path("out.csv")}).status, 1);
        EXPECT_EQ(readbytes("out.csv"), Bytes({'o', 'l', 'd'}));
        const Outcome check = run({"check"});
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(std::string(name) + ": cannot be read (not an ordinary file)."), std::string::npos)
            << check.out;
        std::filesystem::remove(dir_ / name);
        writebytes(name, kept);
    }
}

}  // namespace
}  // namespace numerika::test
