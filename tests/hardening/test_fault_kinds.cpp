// The fault kinds themselves, on the platform's writers: a plain failure, a
// short write that keeps the first half of the new bytes, a process that
// ends at the write (in a forked child), and a full disk that reaches
// writers outside the hook.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempDirTest.h"
#include "hardening/forked.h"
#include "platform/faults/FaultInjection.h"
#include "platform/RecordFile.h"
#include "platform/TextFile.h"

namespace numerika::hardening {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class FaultKinds : public test::TempDirTest {
protected:
    static Bytes read(const std::string& p) { return test::readbytes(p); }
    // A record file of two 10-byte records 'a' and 'b', open for writing.
    RecordFile twodigits(const std::string& name) {
        RecordFile f;
        EXPECT_TRUE(f.open(path(name), 10, OpenMode::ReadWriteCreate));
        EXPECT_TRUE(f.write(1, Bytes(10, 'a')));
        EXPECT_TRUE(f.write(2, Bytes(10, 'b')));
        EXPECT_TRUE(f.flush());
        return f;
    }
};

// The kernel takes half of the new bytes; the record file then cuts the torn
// record off again, so the count never takes it for a whole one.
TEST_F(FaultKinds, ShortWriteFailsAndTheTornRecordIsCutOff) {
    RecordFile f = twodigits("r.dat");
    {
        FaultAtWrite fault(1, WriteFault::Short);
        EXPECT_FALSE(f.write(3, Bytes(10, 'c')));
        EXPECT_TRUE(fault.hit());
        EXPECT_EQ(fault.hitpath(), path("r.dat"));
    }
    Bytes expected(10, 'a');
    expected.insert(expected.end(), 10, 'b');
    EXPECT_EQ(read(path("r.dat")), expected);
    EXPECT_EQ(f.count(), 2);
    // The limit is gone with the fault: the next write goes whole.
    EXPECT_TRUE(f.write(3, Bytes(10, 'd')));
    EXPECT_TRUE(f.flush());
    EXPECT_EQ(read(path("r.dat")).size(), 30u);
}

TEST_F(FaultKinds, ShortWriteOverExistingBytesFailsWhole) {
    RecordFile f = twodigits("r.dat");
    const Bytes before = read(path("r.dat"));
    {
        FaultAtWrite fault(1, WriteFault::Short);
        EXPECT_FALSE(f.write(1, Bytes(10, 'x')));
    }
    EXPECT_EQ(read(path("r.dat")), before);
}

TEST_F(FaultKinds, OnceFailsOneWriteStickyFailsTheRest) {
    for (const bool sticky : {false, true}) {
        for (const WriteFault kind : {WriteFault::Fail, WriteFault::Short}) {
            RecordFile f = twodigits(std::string("s") + (sticky ? "1" : "0") + ".dat");
            FaultAtWrite fault(2, kind, sticky);
            EXPECT_TRUE(f.write(1, Bytes(10, 'x')));
            EXPECT_FALSE(f.write(3, Bytes(10, 'y')));
            EXPECT_EQ(f.write(2, Bytes(10, 'z')), !sticky);
            EXPECT_EQ(fault.writesseen(), 3);
        }
    }
}

TEST_F(FaultKinds, CountingNeverFaultsAndNamesEachFile) {
    FaultAtWrite count(0, WriteFault::Fail);
    RecordFile f = twodigits("r.dat");
    EXPECT_TRUE(writefileatomically(path("t.txt"), std::string_view("text")));
    EXPECT_EQ(count.writesseen(), 3);
    EXPECT_FALSE(count.hit());
    EXPECT_EQ(count.paths(), (std::vector<std::string>{path("r.dat"), path("r.dat"), path("t.txt.tmp")}));
}

TEST_F(FaultKinds, AtomicReplaceAndTextWriterMeetAShortWrite) {
    ASSERT_TRUE(writefileatomically(path("a.txt"), std::string_view("old contents")));
    {
        FaultAtWrite fault(1, WriteFault::Short);
        EXPECT_FALSE(writefileatomically(path("a.txt"), std::string_view("the new contents")));
    }
    EXPECT_EQ(read(path("a.txt")), Bytes({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'}));
    EXPECT_FALSE(fs::exists(path("a.txt.tmp")));

    TextWriter w;
    ASSERT_TRUE(w.open(path("w.txt")));
    EXPECT_TRUE(w.write("12345678"));
    EXPECT_TRUE(w.flush());
    {
        FaultAtWrite fault(1, WriteFault::Short);
        EXPECT_TRUE(w.write("abcd"));
        EXPECT_FALSE(w.flush());
    }
    EXPECT_FALSE(w.close());
    EXPECT_EQ(read(path("w.txt")), Bytes({'1', '2', '3', '4', '5', '6', '7', '8', 'a', 'b'}));
}

TEST_F(FaultKinds, EndStopsTheChildBeforeTheWriteAndShortThenEndAfterHalfOfIt) {
    struct Case {
        WriteFault kind;
        int n;
        int status;
        std::size_t length;  // of the file after the child
    };
    const Case cases[] = {
        {WriteFault::End, 1, FaultExitStatus, 20},           // nothing of record 3
        {WriteFault::End, 2, FaultExitStatus, 30},           // record 3 whole, record 4 not at all
        {WriteFault::ShortThenEnd, 1, FaultExitStatus, 25},  // half of record 3
        {WriteFault::ShortThenEnd, 3, 0, 40},                // no third write: the child ends by itself
    };
    for (const Case& c : cases) {
        const std::string name = "k" + std::to_string(static_cast<int>(c.kind)) + std::to_string(c.n) + ".dat";
        twodigits(name);
        const int status = runforked([&] {
            RecordFile f;
            if (!f.open(path(name), 10, OpenMode::ReadWrite)) return;
            FaultAtWrite fault(c.n, c.kind);
            f.write(3, Bytes(10, 'c'));
            f.flush();
            f.write(4, Bytes(10, 'd'));
        });
        EXPECT_EQ(status, c.status) << name;
        EXPECT_EQ(read(path(name)).size(), c.length) << name;
    }
}

TEST_F(FaultKinds, DiskFullReachesAWriterOutsideTheHook) {
    const std::string p = path("raw.txt");
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ssize_t first = 0, second = 0;
    {
        DiskFullAfter full(6);
        first = ::write(fd, "abcdefghij", 10);
        second = ::write(fd, "k", 1);
    }
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(::write(fd, "XY", 2), 2);  // room again once the limit is gone
    ::close(fd);
    EXPECT_EQ(read(p), Bytes({'a', 'b', 'c', 'd', 'e', 'f', 'X', 'Y'}));
}

}  // namespace
}  // namespace numerika::hardening
