// Faults while a special index is saved: "temp.idx" is written whole under
// its name or not at all, an index it replaces stays whole until the
// rename, and a rename that fails keeps "temp.idx" and says so.
#include <filesystem>

#include "hardening/hardworkspace.h"
#include "hardening/operations.h"

namespace numerika::hardening {
namespace {

class SpecialFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writestandard();
        keeppristine();
    }
    Figures sweep(const std::string& name, const std::string& indexname) {
        Operation op;
        op.name = name;
        const Settings s = settings();
        op.run = [s, indexname] { return savespecialindex(s, indexname); };
        op.nextstart = nummainstart;
        return runsweep(s, [this] { restore(); }, op);
    }
};

TEST_F(SpecialFaults, SavedUnderANewName) { sweep("special index saved as a new .spl", "KINGS"); }

TEST_F(SpecialFaults, SavedOverAnIndexOfTheSameName) {
    sweep("special index saved over father.spl", "FATHER");
}

TEST_F(SpecialFaults, ARenameThatFailsKeepsTempIndexAndSaysSo) {
    // A directory in the way of the new name: the rename cannot be made.
    fs::create_directory(data("KINGS.spl"));
    const Attempt a = savespecialindex(settings(), "KINGS");
    EXPECT_TRUE(a.told) << a.shown;
    EXPECT_FALSE(a.claimed);
    const Bytes temp = readbytes(data("temp.idx"));
    // MLK (record 2) and ABA (record 1) by meaning, then the signature.
    EXPECT_EQ(temp.size(), 6u);
    EXPECT_EQ(readbytes(data("father.spl")), readbytes(pristine_.string() + "/father.spl"));
}

}  // namespace
}  // namespace numerika::hardening
