// The packs of file maintenance on real files: marked records dropped,
// special indexes of the packed file only, the comment pack after repeated
// edits, leftover temporaries, and interruptions at every write and between
// the renames, after which the next start leaves every word and its
// comments intact.
#include "mainworkspace.h"

#include "main/packs.h"
#include "platform/faults/FaultInjection.h"
#include "records/PendingPack.h"
#include "platform/TextFile.h"
#include "records/IndexFiles.h"
#include "records/Settings.h"

namespace numerika::testing {
namespace {

struct Recorder : PackProgress {
    std::vector<std::int64_t> read, written;
    void reading(std::int64_t r) override { read.push_back(r); }
    void writing(std::int64_t w) override { written.push_back(w); }
};

class Packs : public Workspace {
protected:
    Settings settings() const { return Settings{"A:", "C:", programpath(), datapath()}; }

    WordRecord marked(std::string_view text) {
        WordRecord w = word(text);
        w.markdeleted();
        return w;
    }
    // Five Hebrew/Greek words, 2 and 4 marked, with values and comments.
    std::vector<WordRecord> fivewords() {
        std::vector<WordRecord> w{word("ONE", 1, 1, 1), marked("TWO"), word("THREE", 3, 2, 2), marked("FOUR"),
                                  word("FIVE")};
        for (std::size_t i = 0; i < w.size(); ++i) {
            w[i].value1 = static_cast<std::int16_t>(10 * (i + 1));
            w[i].setmeaning("meaning " + std::to_string(i + 1));
            w[i].setlocation("L" + std::to_string(i + 1));
        }
        return w;
    }
    // Runs the main menu on "File and index maintenance", the given item, then
    // item 0. Returns the frames sent to the display during the pack.
    std::vector<std::string> maintenancemenu(int item) {
        ScriptedConsole console;
        NumMain program(console);
        program.startup();
        console.key('F').key('0' + item).key('0');
        EXPECT_TRUE(program.mainmenupass());
        EXPECT_TRUE(console.scriptdone());
        // The progress panel was put back: the background is whole.
        for (int r = 10; r <= 15; ++r) EXPECT_EQ(console.row(r), std::string(80, static_cast<char>('a' + r - 1)));
        return console.frames();
    }
    // True when one of the frames shows every line, each on its row.
    static bool shown(const std::vector<std::string>& frames, const std::vector<std::pair<int, std::string>>& lines) {
        for (const std::string& frame : frames) {
            std::vector<std::string> rows(1);
            for (char c : frame) {
                if (c == '\n')
                    rows.emplace_back();
                else
                    rows.back().push_back(c);
            }
            bool all = true;
            for (const auto& [row, text] : lines)
                all = all && static_cast<std::size_t>(row) <= rows.size() &&
                      rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

TEST_F(Packs, DataPackDropsMarkedRecordsAndOnlyThatFilesSpecialIndexes) {
    const auto before = fivewords();
    writewords("numerika.dat", before);
    writewords("numcalls.dat", {word("E", 2)});
    writespecialindex(data("heb.spl"), std::vector<std::int16_t>{1, 3}, makesignature(1, RecordField::Meaning));
    writespecialindex(data("eno.spl"), std::vector<std::int16_t>{1}, makesignature(2, RecordField::Word));
    // A leftover temporary of an interrupted pack adds nothing.
    writewords("numerika.new", std::vector<WordRecord>(7, word("LEFTOVER")));

    const auto frames = maintenancemenu(1);
    // The display is brought up to date before the panel is restored.
    EXPECT_TRUE(shown(frames, {{11, "Packing the Hebrew/Greek data file."},
                               {12, "Reading record: 5 "},
                               {13, "Writing record: 3 "},
                               {14, "File packed. Special indexes deleted."}}));

    EXPECT_EQ(readwords("numerika.dat"), (std::vector<WordRecord>{before[0], before[2], before[4]}));
    EXPECT_FALSE(fs::exists(data("heb.spl")));
    EXPECT_TRUE(fs::exists(data("eno.spl")));
    EXPECT_FALSE(fs::exists(data("numerika.new")));
    EXPECT_FALSE(fs::exists(data(std::string(PendingPackName))));
    EXPECT_EQ(readwords("numcalls.dat").size(), 1u);
}

TEST_F(Packs, DataPackWithoutMarksRewritesTheFileUnchanged) {
    std::vector<WordRecord> words;
    for (int i = 0; i < 300; ++i) words.push_back(word("W" + std::to_string(i), 2, i, 1));
    writewords("numcalls.dat", words);
    const auto before = readbytes(data("numcalls.dat"));
    Recorder progress;
    const PackResult r = packdatafile(settings(), 2, progress);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readbytes(data("numcalls.dat")), before);
    EXPECT_EQ(r.kept, 300);
    EXPECT_EQ(progress.read.size(), 300u);
    EXPECT_EQ(progress.written.back(), 300);
}

TEST_F(Packs, DataPackCountsReadAndWrittenRecordsApart) {
    writewords("numerika.dat", fivewords());
    Recorder progress;
    EXPECT_TRUE(packdatafile(settings(), 1, progress).ok);
    EXPECT_EQ(progress.read, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(progress.written, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(Packs, DataPackOfAMissingFileLeavesAnEmptyOne) {
    fs::remove(data("numcalls.dat"));
    Recorder progress;
    EXPECT_TRUE(packdatafile(settings(), 2, progress).ok);
    ASSERT_TRUE(fs::exists(data("numcalls.dat")));
    EXPECT_EQ(fs::file_size(data("numcalls.dat")), 0u);
}

TEST_F(Packs, DataPackKilledOrFailingAtAnyWriteLeavesTheOldFile) {
    for (const bool kill : {true, false}) {
        for (int n = 1; n <= 5; ++n) {  // three records, the marker, and one past the end
            writewords("numerika.dat", fivewords());
            writespecialindex(data("heb.spl"), std::vector<std::int16_t>{1, 3}, makesignature(1, RecordField::Word));
            const auto before = readbytes(data("numerika.dat"));
            int seen = 0;
            setwritefaulthook([&](const std::string&, std::int64_t, std::size_t) {
                if (++seen != n) return false;
                if (kill) throw n;
                return true;
            });
            Recorder progress;
            bool ok = false;
            try {
                ok = packdatafile(settings(), 1, progress).ok;
            } catch (int) {
            }
            clearwritefaulthook();
            ScriptedConsole console;
            NumMain next(console);
            next.startup();
            if (n <= 4) {
                EXPECT_FALSE(ok) << n;
                EXPECT_EQ(readbytes(data("numerika.dat")), before) << n;
                EXPECT_TRUE(fs::exists(data("heb.spl"))) << n;
            } else {  // no fifth write: the pack went through
                EXPECT_TRUE(ok);
                EXPECT_EQ(readwords("numerika.dat").size(), 3u);
                EXPECT_FALSE(fs::exists(data("heb.spl")));
            }
        }
    }
}

// Comment lines after repeated edits: orphans between the live lines.
class CommentPack : public Packs {
protected:
    void SetUp() override {
        Packs::SetUp();
        writecomments({"old A 1", "old A 2", "B line", "A line 1", "A line 2", "old B", "E line", "M line"});
        WordRecord m = word("MARKED", 1, 8, 1);
        m.markdeleted();
        writewords("numerika.dat", {word("A", 1, 4, 2), word("NONE"), word("B", 3, 3, 1), m});
        writewords("numcalls.dat", {word("E", 2, 7, 1), word("F", 2)});
    }
    // Every word with the text of its comment lines, in file order.
    std::vector<std::pair<std::string, std::vector<std::string>>> contents() const {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const char* f : {"numerika.dat", "numcalls.dat"})
            for (const auto& w : readwords(f)) out.emplace_back(std::string(w.wordtext()), commentsof(w));
        return out;
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"A", {"A line 1", "A line 2"}}, {"NONE", {}},         {"B", {"B line"}},
        {"\x04MARKED", {"M line"}},       {"E", {"E line"}},    {"F", {}}};
};

TEST_F(CommentPack, KeepsOnlyLinesInUseInRecordOrder) {
    writebytes(data("comment.new"), std::vector<std::uint8_t>(76 * 3, 'x'));  // leftover
    ASSERT_EQ(contents(), expected);
    const auto frames = maintenancemenu(3);
    EXPECT_TRUE(shown(frames, {{11, "Re-packing the comment file."},
                               {12, "Checking Enochian data file for comment pointers."},
                               {13, "Checking record: 2 "},
                               {14, "File packed."}}));
    EXPECT_EQ(contents(), expected);
    std::vector<std::string> lines;
    for (const auto& l : readcomments()) lines.emplace_back(trimright(l));
    EXPECT_EQ(lines, (std::vector<std::string>{"A line 1", "A line 2", "B line", "M line", "E line"}));
    const auto heb = readwords("numerika.dat");
    EXPECT_EQ(heb[0].commentstart, 1);
    EXPECT_EQ(heb[1].commentstart, 0);  // no comments: stays 0
    EXPECT_EQ(heb[2].commentstart, 3);
    EXPECT_EQ(readwords("numcalls.dat")[0].commentstart, 5);
    for (const char* leftover : {"comment.new", "numerika.new", "numcalls.new"})
        EXPECT_FALSE(fs::exists(data(leftover))) << leftover;
}

TEST_F(CommentPack, PointersPastTheEndAreCutBackToTheLinesThatExist) {
    writewords("numcalls.dat", {word("E", 2, 7, 3), word("G", 2, 40, 2)});  // E: 2 of 3 exist; G: none
    Recorder progress;
    const PackResult r = packcommentfile(settings(), progress);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.repaired, 2);
    const auto eno = readwords("numcalls.dat");
    EXPECT_EQ(commentsof(eno[0]), (std::vector<std::string>{"E line", "M line"}));
    EXPECT_EQ(eno[1].commentstart, 0);
    EXPECT_EQ(eno[1].commentcount, 0);

    // With no comment file at all the pack refuses instead of emptying every pointer.
    fs::remove(data("comment.dat"));
    const auto heb = readbytes(data("numerika.dat"));
    const PackResult refused = packcommentfile(settings(), progress);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.pending);
    EXPECT_EQ(readbytes(data("numerika.dat")), heb);
    EXPECT_FALSE(fs::exists(data("numerika.new")));
}

// A kill at any write of the pack (the process dies there: nothing after it
// runs), then the next start of nummain: every word keeps its comments.
struct Killed {};

TEST_F(CommentPack, SurvivesAKillOrAFailureAtEveryWrite) {
    // The number of writes a whole pack makes.
    int writes = 0;
    {
        const auto copy = root_.string() + "-count";
        fs::remove_all(copy);
        fs::copy(root_, copy, fs::copy_options::recursive);
        Settings s = settings();
        s.datapath = copy + "/data/";
        setwritefaulthook([&](const std::string&, std::int64_t, std::size_t) {
            ++writes;
            return false;
        });
        Recorder progress;
        EXPECT_TRUE(packcommentfile(s, progress).ok);
        clearwritefaulthook();
        fs::remove_all(copy);
    }
    ASSERT_GT(writes, 10);

    for (const bool kill : {true, false}) {
        for (int n = 1; n <= writes; ++n) {
            SetUp();  // the workspace as before the pack
            int seen = 0;
            setwritefaulthook([&](const std::string&, std::int64_t, std::size_t) {
                if (++seen != n) return false;
                if (kill) throw Killed{};
                return true;
            });
            Recorder progress;
            bool ok = false;
            try {
                ok = packcommentfile(settings(), progress).ok;
            } catch (const Killed&) {
            }
            clearwritefaulthook();
            EXPECT_FALSE(ok) << "write " << n;

            ScriptedConsole console;
            NumMain next(console);
            next.startup();
            EXPECT_EQ(contents(), expected) << (kill ? "kill" : "failure") << " at write " << n;
            EXPECT_FALSE(fs::exists(data(std::string(PendingPackName))));
            // And the next pack, over the leftovers, completes.
            EXPECT_TRUE(packcommentfile(settings(), progress).ok) << "write " << n;
            EXPECT_EQ(contents(), expected);
            EXPECT_EQ(readcomments().size(), 5u);
            TearDown();
        }
    }
    SetUp();
}

// A kill between the renames (after the marker was written): the next start
// finishes the set, whichever renames were done.
TEST_F(CommentPack, NextStartFinishesRenamesCutOffAtAnyPoint) {
    // The new files, as a finished pack makes them, from a copy.
    const fs::path scratch = root_.string() + "-scratch";
    fs::remove_all(scratch);
    fs::copy(root_ / "data", scratch, fs::copy_options::recursive);
    Settings s = settings();
    s.datapath = scratch.string() + "/";
    Recorder progress;
    ASSERT_TRUE(packcommentfile(s, progress).ok);

    PendingPack pack;
    pack.renames = {{"comment.new", "comment.dat"}, {"numerika.new", "numerika.dat"}, {"numcalls.new", "numcalls.dat"}};
    for (std::size_t done = 0; done <= pack.renames.size(); ++done) {
        SetUp();
        for (std::size_t i = 0; i < pack.renames.size(); ++i) {
            const auto& r = pack.renames[i];
            fs::copy_file(scratch / r.to, data(i < done ? r.to : r.from), fs::copy_options::overwrite_existing);
        }
        writelinesatomically(data(std::string(PendingPackName)), pendingpacklines(pack));

        ScriptedConsole console;
        NumMain next(console);
        next.startup();
        EXPECT_EQ(contents(), expected) << done << " renames done";
        EXPECT_EQ(readcomments().size(), 5u) << done;
        EXPECT_FALSE(fs::exists(data(std::string(PendingPackName))));
        TearDown();
    }
    SetUp();
    fs::remove_all(scratch);
}

TEST_F(Packs, ADamagedMarkerStopsTheStartWithAMessage) {
    writetext(data(std::string(PendingPackName)), "NUMERIKA PENDING PACK 1\r\nrename ../x numerika.dat\r\nend\r\n");
    ScriptedConsole console;
    NumMain program(console);
    EXPECT_THROW(program.startup(), FatalExit);
    PendingPack p;
    EXPECT_FALSE(parsependingpack({"NUMERIKA PENDING PACK 1", "rename comment.new comment.dat"}, p));  // no end
    EXPECT_TRUE(parsependingpack({"NUMERIKA PENDING PACK 1", "rename comment.new comment.dat", "special 2", "end"}, p));
    EXPECT_EQ(p.specialindexes, std::vector<int>{2});
}

}  // namespace
}  // namespace numerika::testing
