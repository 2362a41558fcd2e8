// Faults at every write of numsort's passes: after a pack the indexes are
// out of date, and every index file must stay either the old one or the
// complete new one, with the user told when the rebuild stopped.
#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "main/packs.h"
#include "platform/faults/FaultInjection.h"
#include "records/IndexRebuild.h"

namespace numerika::hardening {
namespace {

class RebuildFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writestandard();
        // Both data files packed: their indexes no longer match them.
        PackProgress quiet;
        ASSERT_TRUE(packdatafile(settings(), 1, quiet).ok);
        ASSERT_TRUE(packdatafile(settings(), 2, quiet).ok);
        keeppristine();
    }
    Figures sweep(const std::string& name, char option, bool repeatable = true) {
        Operation op;
        op.repeatable = repeatable;
        op.name = name;
        const Settings s = settings();
        op.run = [s, option] { return numsortrun(s, option); };
        op.nextstart = nummainstart;
        op.indexesapart = true;
        return runsweep(s, [this] { restore(); }, op);
    }
};

TEST_F(RebuildFaults, SortAllFiles) { sweep("rebuild of all indexes (numsort 7)", '7'); }

// Run again, a check comes after the cut-off rebuild: the next test.
TEST_F(RebuildFaults, CheckAndSortBadIndexes) { sweep("index check and rebuild (numsort 6)", '6', false); }

// The word index of a group is put in place last, so a rebuild cut off
// anywhere leaves it out of step with its data file and the next "Check
// indexes / sort bad indexes" rebuilds the whole group.
TEST_F(RebuildFaults, ACheckAfterACutOffRebuildRebuildsTheRest) {
    sweep("index check after a cut-off rebuild (numsort 6 twice)", '6');
}

}  // namespace
}  // namespace numerika::hardening

namespace numerika::hardening {
namespace {

// The last step of a rebuild is the directory sync after the word index
// is renamed into place: when only that fails, the message says the index
// is in place and that its durability is unknown.
TEST_F(RebuildFaults, AFailedDirectorySyncAfterTheLastRenameSaysTheIndexIsInPlace) {
    int steps = 0;
    {
        FaultAtStep count(0, StepFault::Fail);
        ASSERT_EQ(rebuildgroup(settings(), IndexGroup::HebrewGreek, [] { return std::size_t{1} << 21; }).status,
                  RebuildStatus::Ok);
        steps = count.stepsseen();
    }
    const Bytes fresh = readbytes(data("hword.idx"));
    restore();
    FaultAtStep last(steps, StepFault::Fail);
    const GroupResult r = rebuildgroup(settings(), IndexGroup::HebrewGreek, [] { return std::size_t{1} << 21; });
    EXPECT_EQ(last.hitstep(), "fsync " + data(""));
    EXPECT_EQ(r.status, RebuildStatus::NotDurable);
    EXPECT_EQ(r.message, "The new index file " + data("hword.idx") +
                             " is in place, but its directory could not be synced: whether it survives a power "
                             "failure is unknown.");
    EXPECT_EQ(readbytes(data("hword.idx")), fresh);
}

}  // namespace
}  // namespace numerika::hardening
