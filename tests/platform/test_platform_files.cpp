// The platform file services: record files (read-ahead, partial records,
// write limits), wildcard listing, text lines, atomic replacement and the
// write fault hook.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "records/RecordsFixture.h"
#include "platform/faults/FaultInjection.h"
#include "platform/FileSystem.h"
#include "platform/RecordFile.h"
#include "platform/TextFile.h"

namespace numerika {
namespace {

using test::Bytes;

class PlatformFiles : public test::TempDirTest {};

// A file written whole and renamed over another keeps the other's access.
TEST_F(PlatformFiles, AReplacingFileKeepsThePermissionsOfTheOneItReplaces) {
    writebytes("kept.dat", {1, 2});
    ASSERT_EQ(::chmod((dir_ / "kept.dat").c_str(), 0640), 0);
    ASSERT_TRUE(writefileatomically((dir_ / "kept.dat").string(), std::string_view("new")));
    struct stat st{};
    ASSERT_EQ(::stat((dir_ / "kept.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(PlatformFiles, RecordFileCountsAndReadsPartialRecordZeroPadded) {
    writebytes("r.dat", Bytes{1, 2, 3, 4, 5, 6, 7});  // two 3-byte records and one byte
    RecordFile f;
    ASSERT_TRUE(f.open(path("r.dat"), 3, OpenMode::ReadOnly));
    EXPECT_EQ(f.lengthbytes(), 7);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.presentrecords(), 3);
    Bytes rec(3);
    ASSERT_TRUE(f.read(2, rec));
    EXPECT_EQ(rec, (Bytes{4, 5, 6}));
    ASSERT_TRUE(f.read(3, rec));
    EXPECT_EQ(rec, (Bytes{7, 0, 0}));
    for (const std::int64_t bad : {0, -1, 4, 1000}) {
        rec.assign(3, 0xEE);
        EXPECT_FALSE(f.read(bad, rec)) << bad;
        EXPECT_EQ(rec, (Bytes{0, 0, 0})) << bad;
    }
    Bytes wrongsize(2);
    EXPECT_FALSE(f.read(1, wrongsize));
    EXPECT_FALSE(f.write(1, Bytes{9, 9, 9}));  // read-only
}

TEST_F(PlatformFiles, RecordFileWritesInPlaceAndAppendsButLeavesNoHoles) {
    RecordFile f;
    EXPECT_FALSE(f.open(path("missing.dat"), 2, OpenMode::ReadWrite));
    ASSERT_TRUE(f.open(path("new.dat"), 2, OpenMode::ReadWriteCreate));
    EXPECT_EQ(f.count(), 0);
    EXPECT_FALSE(f.write(2, Bytes{1, 1}));  // would leave a hole
    EXPECT_FALSE(f.write(0, Bytes{1, 1}));
    EXPECT_TRUE(f.write(1, Bytes{1, 1}));
    EXPECT_TRUE(f.write(2, Bytes{2, 2}));
    EXPECT_TRUE(f.write(1, Bytes{3, 3}));
    EXPECT_FALSE(f.write(4, Bytes{4, 4}));
    EXPECT_EQ(f.count(), 2);
    Bytes rec(2);
    ASSERT_TRUE(f.read(1, rec));  // the buffer must not hold the old bytes
    EXPECT_EQ(rec, (Bytes{3, 3}));
    f.close();
    EXPECT_EQ(readbytes("new.dat"), (Bytes{3, 3, 2, 2}));
}

TEST_F(PlatformFiles, RecordFileSequentialScanSeesWritesBetweenReads) {
    // More than one read-ahead buffer of 84-byte records.
    const int n = 2000;
    Bytes all;
    for (int k = 0; k < n; ++k)
        for (int b = 0; b < 84; ++b) all.push_back(static_cast<std::uint8_t>((k + b) & 0xFF));
    writebytes("big.dat", all);
    RecordFile f;
    ASSERT_TRUE(f.open(path("big.dat"), 84, OpenMode::ReadWrite));
    Bytes rec(84);
    for (int k = 1; k <= n; ++k) {
        ASSERT_TRUE(f.read(k, rec)) << k;
        if (k == 901) {
            ASSERT_EQ(rec, Bytes(84, 0xAB));
            continue;
        }
        ASSERT_EQ(rec[0], static_cast<std::uint8_t>((k - 1) & 0xFF)) << k;
        ASSERT_EQ(rec[83], static_cast<std::uint8_t>((k - 1 + 83) & 0xFF)) << k;
        if (k == 900) {
            ASSERT_TRUE(f.write(901, Bytes(84, 0xAB)));
        }
    }
}

Bytes record(int k) { return Bytes(84, static_cast<std::uint8_t>(k)); }

// Appended records wait in the write buffer; a read, a write elsewhere, a
// full buffer, a sync or the close sends them, in order, before anything else.
TEST_F(PlatformFiles, RecordFileHoldsAppendedRecordsUntilTheNextOtherAccess) {
    RecordFile f;
    ASSERT_TRUE(f.open(path("held.dat"), 84, OpenMode::ReadWriteCreate));
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(f.write(k, record(k)));
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(readbytes("held.dat").size(), 0u);
    Bytes rec(84);
    ASSERT_TRUE(f.read(2, rec));
    EXPECT_EQ(rec, record(2));
    EXPECT_EQ(readbytes("held.dat").size(), 3u * 84);

    ASSERT_TRUE(f.write(4, record(4)));
    ASSERT_TRUE(f.write(1, record(9)));  // in place: straight to the file, after record 4
    Bytes expected = record(9);
    for (int k = 2; k <= 4; ++k) expected.insert(expected.end(), 84, static_cast<std::uint8_t>(k));
    EXPECT_EQ(readbytes("held.dat"), expected);

    for (int k = 5; k <= 2000; ++k) ASSERT_TRUE(f.write(k, record(k)));
    const std::size_t sent = readbytes("held.dat").size();
    EXPECT_EQ(sent % 84, 0u);  // whole records only, one buffer after another
    EXPECT_GE(sent, 2000u * 84 - RecordFile::WriteBehindBytes - 84);
    EXPECT_LT(sent, 2000u * 84);
    ASSERT_TRUE(f.sync());
    EXPECT_EQ(readbytes("held.dat").size(), 2000u * 84);
    ASSERT_TRUE(f.write(2001, record(1)));
    f.close();
    EXPECT_EQ(readbytes("held.dat").size(), 2001u * 84);
}

// Held records that the disk does not take are reported by the call that
// sends them, or, when a read sent them, by the next write or sync; the
// file keeps the whole records before the cut.
TEST_F(PlatformFiles, RecordFileReportsHeldRecordsTheDiskDidNotTake) {
    for (const bool byread : {false, true}) {
        SCOPED_TRACE(byread);
        const std::string name = byread ? "r.dat" : "s.dat";
        RecordFile f;
        ASSERT_TRUE(f.open(path(name), 84, OpenMode::ReadWriteCreate));
        {
            DiskFullAfter full(10 * 84 + 40);
            for (int k = 1; k <= 20; ++k) ASSERT_TRUE(f.write(k, record(k)));
            if (byread) {
                Bytes rec(84);
                EXPECT_TRUE(f.read(1, rec));
                EXPECT_FALSE(f.write(11, record(11)));
            } else {
                EXPECT_FALSE(f.sync());
            }
        }
        EXPECT_EQ(f.count(), 10);
        EXPECT_EQ(readbytes(name).size(), 10u * 84);
        EXPECT_TRUE(f.write(11, record(11)));
        EXPECT_TRUE(f.sync());
        EXPECT_EQ(readbytes(name).size(), 11u * 84);
    }
}

// After readwhole every record comes from memory: bytes changed in the file
// behind its back are not seen until the memory is given back.
TEST_F(PlatformFiles, RecordFileReadWholeServesEveryRecordFromMemory) {
    Bytes all;
    for (int k = 1; k <= 3000; ++k) all.insert(all.end(), 84, static_cast<std::uint8_t>(k));
    writebytes("whole.dat", all);
    RecordFile f;
    ASSERT_TRUE(f.open(path("whole.dat"), 84, OpenMode::ReadOnly));
    ASSERT_TRUE(f.readwhole());
    writebytes("whole.dat", Bytes(all.size(), 0xEE));
    Bytes rec(84);
    for (const int k : {2999, 1, 1500, 3000, 7}) {
        ASSERT_TRUE(f.read(k, rec));
        EXPECT_EQ(rec, record(k)) << k;
    }
    f.dropwhole();
    ASSERT_TRUE(f.read(1500, rec));
    EXPECT_EQ(rec, Bytes(84, 0xEE));
}

TEST_F(PlatformFiles, FailedWriteLeavesTheRecordAndReportsFalse) {
    writebytes("f.dat", Bytes{1, 1, 2, 2});
    RecordFile f;
    ASSERT_TRUE(f.open(path("f.dat"), 2, OpenMode::ReadWrite));
    {
        FailNthWrite fault(2);
        EXPECT_TRUE(f.write(1, Bytes{5, 5}));
        EXPECT_FALSE(f.write(2, Bytes{6, 6}));
        EXPECT_TRUE(f.write(3, Bytes{7, 7}));
        EXPECT_EQ(fault.writesseen(), 3);
    }
    f.close();
    EXPECT_EQ(readbytes("f.dat"), (Bytes{5, 5, 2, 2, 7, 7}));
}

TEST_F(PlatformFiles, ListfilesMatchesWildcardsWithoutRegardToCase) {
    for (const char* name : {"greek.spl", "GREEK2.SPL", "greek.splx", "greekspl", ".spl", "a.idx", "ab.idx",
                             "hword.idx", "NUMERIKA.SET", "aXbYbZc", "aXbYbZ", "back\\slash.spl"})
        writetext(name, "");
    using Names = std::set<std::string>;
    const struct {
        const char* pattern;
        Names names;
    } cases[] = {
        // A star takes a leading dot too.
        {"*.spl", {"greek.spl", "GREEK2.SPL", ".spl", "back\\slash.spl"}},
        {"*.SPL", {"greek.spl", "GREEK2.SPL", ".spl", "back\\slash.spl"}},
        {"?.idx", {"a.idx"}},
        {"h*.idx", {"hword.idx"}},
        {"a*b*c", {"aXbYbZc"}},
        {"numerika.set", {"NUMERIKA.SET"}},
        {"**.*x", {"a.idx", "ab.idx", "hword.idx", "greek.splx"}},
        {"back\\*", {"back\\slash.spl"}},  // a backslash is an ordinary character
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto listed = listfiles(path(c.pattern));
        EXPECT_EQ(Names(listed.begin(), listed.end()), c.names) << c.pattern;
    }
    // Many stars against long names that do not match finish quickly.
    writetext(std::string(200, 'a'), "");
    EXPECT_TRUE(listfiles(path(std::string(40, '*') + "q")).empty());
}

TEST_F(PlatformFiles, ListfilesGivesBareNamesOfFilesAndDirectories) {
    writetext("one.spl", "");
    writetext("TWO.SPL", "");
    writetext("three.idx", "");
    std::filesystem::create_directory(dir_ / "sub.spl");
    const auto names = listfiles(path("*.spl"));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"one.spl", "TWO.SPL", "sub.spl"}));
    const auto all = listfiles(path("*"));
    EXPECT_EQ(all.size(), 4u);  // "." and ".." excluded
    EXPECT_TRUE(listfiles(path("nodir/*")).empty());
    EXPECT_TRUE(fileexists(path("one.spl")));
    EXPECT_FALSE(fileexists(path("sub.spl")));  // a directory is not a file
    EXPECT_TRUE(directoryexists(path("sub.spl")));
    EXPECT_EQ(filelength(path("three.idx")), 0);
    EXPECT_FALSE(filelength(path("none")).has_value());
}

TEST_F(PlatformFiles, ReadlinesTakesCrLfLfAndAnUnterminatedLastLine) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nc", {"a", "", "c"}},
        {"a\r\nb\r\n\x1a" "junk", {"a", "b"}},  // end-of-file mark (character 26)
        {"x\ry\r\n", {"x\ry"}},                   // a lone CR stays inside a line
    };
    for (const auto& c : cases) {
        writetext("t.txt", c.text);
        const auto lines = readlines(path("t.txt"));
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.lines) << c.text;
    }
    EXPECT_FALSE(readlines(path("missing.txt")).has_value());
    writetext("big.txt", std::string(100, 'x'));
    EXPECT_FALSE(readlines(path("big.txt"), 99).has_value());
}

TEST_F(PlatformFiles, AtomicWriteReplacesWholeOrNotAtAll) {
    ASSERT_TRUE(writelinesatomically(path("f.txt"), {"one", "two"}));
    EXPECT_EQ(readbytes("f.txt"), (Bytes{'o', 'n', 'e', '\r', '\n', 't', 'w', 'o', '\r', '\n'}));
    {
        FailNthWrite fault(1);
        EXPECT_FALSE(writefileatomically(path("f.txt"), std::string_view("new")));
    }
    EXPECT_EQ(readbytes("f.txt").size(), 10u);  // the old file is intact
    EXPECT_FALSE(exists("f.txt.tmp"));          // and no temporary is left
    EXPECT_FALSE(writefileatomically(path("nodir/f.txt"), std::string_view("x")));
}

TEST_F(PlatformFiles, TextWriterReportsALostWrite) {
    TextWriter w;
    ASSERT_TRUE(w.open(path("out.txt")));
    EXPECT_TRUE(w.writeline("first"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(readbytes("out.txt"), (Bytes{'f', 'i', 'r', 's', 't', '\r', '\n'}));
    ASSERT_TRUE(w.open(path("out.txt"), true));
    w.writeline("second");
    {
        FailNthWrite fault(1);
        EXPECT_FALSE(w.close());
    }
    EXPECT_EQ(readbytes("out.txt").size(), 7u);
}

// A pipe (with nobody writing), a directory or a device by a file's name
// is never opened as a file, and no reader waits on it.
TEST_F(PlatformFiles, NamesThatAreNotOrdinaryFilesAreRefusedAtOnce) {
    writebytes("plain", Bytes{1, 2});
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    std::filesystem::create_directory(path("dir"));
    EXPECT_EQ(pathkind(path("plain")), PathKind::Ordinary);
    EXPECT_EQ(pathkind(path("none")), PathKind::Missing);
    const auto started = std::chrono::steady_clock::now();
    for (const std::string& name : {path("pipe"), path("dir"), std::string("/dev/null")}) {
        EXPECT_EQ(pathkind(name), PathKind::Other) << name;
        EXPECT_FALSE(readlines(name).has_value()) << name;
        EXPECT_FALSE(readfilebytes(name).has_value()) << name;
        for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite, OpenMode::ReadWriteCreate}) {
            RecordFile f;
            EXPECT_FALSE(f.open(name, 2, mode)) << name;
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

}  // namespace
}  // namespace numerika
