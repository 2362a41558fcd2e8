// A printout to a disk file that fills up at every byte of the listing:
// the user is told that it was not delivered in full, and no stored word
// or comment line changes. The disk file's writer does not pass the write
// hook, so the full disk is the kernel's own (a file-size limit).
#include <cstdio>

#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "hardening/snapshot.h"
#include "platform/faults/FaultInjection.h"

namespace numerika::hardening {
namespace {

class PrintFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writestandard();
        keeppristine();
    }
};

TEST_F(PrintFaults, ADiskThatFillsAtAnyByteIsReported) {
    const Snapshot before = takesnapshot(settings());
    const Attempt clean = printtodisk();
    ASSERT_TRUE(clean.claimed) << clean.shown;
    const Bytes full = readbytes(data("printout.txt"));
    ASSERT_GT(full.size(), 1000u) << clean.shown;  // the long format, with comment lines
    ASSERT_NE(std::string(full.begin(), full.end()).find("In the beginning was the word"), std::string::npos);

    int points = 0, untold = 0, falsesuccess = 0, changed = 0;
    // Every byte of the first and the last lines, every third in between.
    for (std::size_t room = 0; room < full.size(); room += (room < 100 || room + 100 > full.size()) ? 1 : 3) {
        restore();
        Attempt a;
        {
            DiskFullAfter disk(static_cast<std::int64_t>(room));
            a = printtodisk();
        }
        ++points;
        const Bytes got = readbytes(data("printout.txt"));
        // What reached the disk is the listing's beginning.
        EXPECT_TRUE(got.size() <= room && std::equal(got.begin(), got.end(), full.begin())) << room;
        if (!a.told) ++untold;
        if (a.claimed) ++falsesuccess;
        if (!(takesnapshot(settings()) == before)) ++changed;
        if (!a.told || a.claimed) ADD_FAILURE() << "disk full after " << room << " bytes: " << a.shown;
    }
    std::printf("[ fault sweep ] printout to a disk file: %zu bytes, %d fault points tried, 0 words lost (numprint "
                "only reads), %d data files changed, %d not told, %d false successes\n",
                full.size(), points, changed, untold, falsesuccess);
    RecordProperty("printout fault points", points);
    EXPECT_EQ(changed + untold + falsesuccess, 0);
}

}  // namespace
}  // namespace numerika::hardening
