// Faults at every write, fsync and rename of a refresh of dictionary
// meanings, and the process killed at each of them; after each the next
// start of nummain, then the refresh run again: the meanings are all old
// or all new, comment.dat is as long as before whenever they are old, and
// whenever they are new a saved file holds the old texts.
#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "platform/FileSystem.h"
#include "workspace/RefreshWords.h"

namespace numerika::hardening {
namespace {

class RefreshFaults : public HardWorkspace {
protected:
    void SetUp() override {
        HardWorkspace::SetUp();
        writedatabase({{"LOGOS", "WORD", 3, "G3056", {"old logos line"}},
                       {"MLK", "KING", 1, "", {"a user's line"}},
                       {"ThEOS", "GOD", 3, "G2316", {}},
                       {"AGAPEX", "LOVE", 3, "G26", {"the user's own word"}},
                       {std::string(1, DeletedMark) + "A", "ALPHA", 3, "G1", {}}},
                      {{"OL", "TO MAKE", 2, "G3056", {"an Enochian line"}}});
        buildindexes();
        keeppristine();
    }
};

TEST_F(RefreshFaults, ARefreshIsAllOrNothingAndKeepsTheOldTexts) {
    const std::vector<ImportRow> rows{
        {"G3056", 3, "LOGOS", "something said", "G3056", {"logos: something said", "by implication a topic"}},
        {"G2316", 3, "ThEOS", "deity", "G2316", {"a deity"}},
        {"G26", 3, "AGAPE", "love", "G26", {"love"}},
        {"G1", 3, "A", "alpha", "G1", {}},
    };
    const std::string datadir = settings().datapath;
    const ReplacedFormat format = [](std::span<const ReplacedText> replaced) {
        std::string out;
        for (const ReplacedText& t : replaced) {
            out += std::string(t.record.wordtext()) + "|" + std::string(t.record.meaningtext());
            for (const std::string& line : t.comments) out += "|" + line;
            out += "\n";
        }
        return out;
    };
    Operation op;
    op.name = "refresh of dictionary meanings";
    op.layoutmatters = true;
    op.steps = true;
    op.run = [&] {
        const RefreshResult r = refreshwords(datadir, rows, format);
        Attempt a;
        a.claimed = r.ok && r.refreshed == 2 && r.worddiffers == 1;
        a.told = !r.ok;
        a.deferred = r.pending;
        a.shown = r.error;
        return a;
    };
    // New meanings without the saved old ones would lose the old ones.
    op.nextstart = [&]() -> std::string {
        if (std::string refused = nummainstart(); !refused.empty()) return refused;
        const Bytes records = readbytes(data("numerika.dat"));
        if (std::string(records.begin(), records.end()).find("SOMETHING SAID") == std::string::npos) return {};
        for (const std::string& name : listfiles(data("refresh-*.csv"))) {
            const Bytes saved = readbytes(data(name));
            if (std::string(saved.begin(), saved.end()) == "LOGOS|WORD|old logos line\nThEOS|GOD\n") return {};
        }
        return "the new meanings are stored without a file holding the old ones";
    };
    const Figures f = runsweep(settings(), [this] { restore(); }, op);
    EXPECT_GT(f.steps, 6);  // the marker twice, the saved file, comment.dat, numerika.new, its rename, the indexes
}

}  // namespace
}  // namespace numerika::hardening
