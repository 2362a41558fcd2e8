// Faults at every write, fsync and rename of an import that adds words with
// comment lines to both data files, and the process killed at each of
// them; after each the next start of nummain, then the import run again:
// the words are in none or all of the files, each once, and comment.dat is
// as long as before whenever they are not in.
#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "workspace/ImportWords.h"

namespace numerika::hardening {
namespace {

class ImportFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writestandard();
        keeppristine();
    }
};

TEST_F(ImportFaults, AnImportIntoBothDataFilesIsAllOrNothing) {
    const std::vector<ImportRow> rows{
        {"in:2", 1, "ShLVM", "peace", "P1", {"first line", "second line"}},
        {"in:3", 2, "OL", "to make", "P2", {"an Enochian line"}},
        {"in:4", 3, "LOGOS", "word", "P3", {}},
        {"in:5", 2, "ZIR", "I am", "P4", {"one", "two", "three"}},
    };
    const std::string datadir = settings().datapath;
    Operation op;
    op.name = "import into both data files";
    op.layoutmatters = true;
    op.steps = true;
    op.againonlywhenundone = true;
    op.run = [&] {
        const ImportResult r = importwords(datadir, rows, {});
        Attempt a;
        a.claimed = r.ok;
        a.told = !r.ok;
        a.deferred = r.pending;
        a.shown = r.error;
        return a;
    };
    op.nextstart = nummainstart;
    const Figures f = runsweep(settings(), [this] { restore(); }, op);
    EXPECT_GT(f.steps, 8);  // the marker twice, comment.dat, two new files, two renames, the indexes
}

}  // namespace
}  // namespace numerika::hardening
