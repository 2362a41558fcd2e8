// Faults at every write of the three packs, run from the maintenance menu:
// the Hebrew/Greek and the Enochian data-file packs and the comment pack,
// each followed by the next start of nummain, which finishes a switch-over
// that was cut off.
#include "hardening/hardworkspace.h"
#include "hardening/operations.h"

namespace numerika::hardening {
namespace {

class PackFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writestandard();
        keeppristine();
    }
    Figures sweep(const std::string& name, char item) {
        Operation op;
        op.name = name;
        op.layoutmatters = item == '3';
        op.run = [item] { return maintenanceitem(item); };
        op.nextstart = nummainstart;
        return runsweep(settings(), [this] { restore(); }, op);
    }
};

TEST_F(PackFaults, HebrewGreekDataFilePack) { sweep("pack of numerika.dat", '1'); }

TEST_F(PackFaults, EnochianDataFilePack) { sweep("pack of numcalls.dat", '2'); }

TEST_F(PackFaults, CommentFilePack) { sweep("comment pack", '3'); }

}  // namespace
}  // namespace numerika::hardening
