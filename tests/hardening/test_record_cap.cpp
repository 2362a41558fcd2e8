// Data files at the 32767-record cap through every path that writes: the
// next word refused with a message in each language (and beside a file
// that an outside copy made longer), edits and marks of record 32767 kept
// on it, comment lines numbered past 65535, and the packs and the rebuild
// of two full files, which must number every record without wrapping.
#include <algorithm>
#include <set>

#include "hardening/hardworkspace.h"
#include "hardening/operations.h"
#include "hardening/snapshot.h"
#include "main/NumMain.h"
#include "main/packs.h"
#include "platform/Keys.h"
#include "records/CommentRecord.h"
#include "records/IndexFiles.h"
#include "records/IndexRebuild.h"

namespace numerika::hardening {
namespace {

class RecordCap : public HardWorkspace {
protected:
    // n words of one data file, prefix + "00001" + suffix..., two comment
    // lines each.
    static std::vector<FixtureWord> words(int n, const std::string& prefix, const std::string& suffix,
                                          std::int16_t language) {
        std::vector<FixtureWord> out;
        out.reserve(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) {
            const std::string w = prefix + std::to_string(100000 + i).substr(1) + suffix;
            out.push_back({w, "meaning " + std::to_string(i), language, "", {"first of " + w, "second of " + w}});
        }
        return out;
    }
    // Both data files at the cap: about 98000 comment lines, so that the
    // Enochian words' lines lie past line 65535. The Hebrew words end in a
    // final letter, so that "hfin.idx" takes every one of them too.
    void writefull() {
        writedatabase(words(MaxWordRecords, "", "MLK", LanguageCode::Hebrew),
                      words(MaxWordRecords, "E", "", LanguageCode::Enochian));
        buildindexes();
    }
    static WordRecord record(const Bytes& file, std::int64_t r) {
        return WordRecord::decode(
            std::span<const std::uint8_t, WordRecordSize>(file.data() + (r - 1) * WordRecordSize, WordRecordSize));
    }
};

TEST_F(RecordCap, TheWordAfterTheLastIsRefusedWithAMessageInEveryLanguage) {
    writefull();
    struct Case {
        const char* language;  // the key on the language bar
        const char* file;
        std::int64_t records;  // made longer than the cap by an outside copy when above it
    };
    for (const Case& c : {Case{"H", "numerika.dat", MaxWordRecords}, Case{"G", "numerika.dat", MaxWordRecords},
                          Case{"E", "numcalls.dat", MaxWordRecords}, Case{"H", "numerika.dat", MaxWordRecords + 1}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.records));
        fs::resize_file(data(c.file), static_cast<std::uintmax_t>(c.records) * WordRecordSize);
        const Bytes before = readbytes(data(c.file));
        const Bytes comments = readbytes(data("comment.dat"));
        ScriptedConsole console;
        NumMain program(console);
        program.startup();
        std::string said;
        console.key('A').key(c.language[0]).type("MLK").key(key::Enter).key('Y');
        console.type("king").key(key::Enter).type("tor").key(key::Enter).type("a comment line").key(key::Escape);
        console.check([&](ScriptedConsole& s) { said = s.row(22) + " | " + s.row(23); });
        console.key(key::Escape);
        try {
            while (program.mainmenupass() && !console.scriptdone()) {
            }
        } catch (const ScriptExhausted&) {
        }
        EXPECT_NE(said.find("is full (32767 words)"), std::string::npos) << said;
        EXPECT_NE(said.find("the word was not written"), std::string::npos) << said;
        EXPECT_EQ(readbytes(data(c.file)), before);
        EXPECT_EQ(readbytes(data("comment.dat")), comments);  // no orphan lines either
    }
}

TEST_F(RecordCap, EditsAndMarksOfRecord32767StayOnIt) {
    writefull();
    const Settings s = settings();
    const Bytes before = readbytes(data("numcalls.dat"));
    const std::string last = "E" + std::to_string(MaxWordRecords);
    ASSERT_GT(record(before, MaxWordRecords).commentstart, 65535);

    // A longer comment: appended past line 65535 at the end of comment.dat.
    const std::int64_t lines = static_cast<std::int64_t>(readbytes(data("comment.dat")).size() / CommentRecordSize);
    std::string longtext;
    for (int i = 0; i < 30; ++i) longtext += "more ";
    Attempt a = recordoperation(s, 2, last, [&](ScriptedConsole& c) {
        c.key('E').key('C').key(key::Down).key(key::Down).type(longtext).key(key::Escape);
    }, {'X', 'X'});
    EXPECT_TRUE(a.claimed) << a.shown;
    Bytes after = readbytes(data("numcalls.dat"));
    WordRecord w = record(after, MaxWordRecords);
    EXPECT_EQ(w.commentstart, lines + 1);
    EXPECT_EQ(w.commentcount, 3);
    std::vector<std::string> got;
    for (const auto& sw : takesnapshot(s).words)
        if (sw.datafile == 2 && sw.fields.starts_with(last)) got = sw.lines;
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].starts_with("first of " + last + " second of " + last + " more")) << got[0];

    // The word, the mark and its removal: on record 32767 only.
    a = recordoperation(s, 2, last, [](ScriptedConsole& c) { c.key('E').key('W').key(key::CtrlY).type("OL\r"); },
                        {'X', 'X'});
    EXPECT_TRUE(a.claimed) << a.shown;
    a = recordoperation(s, 2, "OL", [](ScriptedConsole& c) { c.key('D').type("Y\r"); }, {'X'});
    EXPECT_TRUE(a.claimed) << a.shown;
    after = readbytes(data("numcalls.dat"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end() - WordRecordSize, after.begin()));
    EXPECT_EQ(record(after, MaxWordRecords).wordtext(), std::string(1, DeletedMark) + "OL");
    a = recordoperation(s, 2, std::string(1, DeletedMark) + "OL", [](ScriptedConsole& c) { c.key('R'); }, {'X'});
    EXPECT_TRUE(a.claimed) << a.shown;
    EXPECT_EQ(record(readbytes(data("numcalls.dat")), MaxWordRecords).wordtext(), "OL");
}

TEST_F(RecordCap, PacksAndTheRebuildOfTwoFullFilesNumberEveryRecord) {
    writefull();
    const Settings s = settings();
    const Snapshot before = takesnapshot(s);

    // The comment pack: the same words and lines, renumbered from 1 without
    // a gap, the last word's lines past 65535.
    PackProgress quiet;
    PackResult r = packcommentfile(s, quiet);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.lines, 4 * MaxWordRecords);
    EXPECT_TRUE(samedata(takesnapshot(s), before));
    const WordRecord lastword = record(readbytes(data("numcalls.dat")), MaxWordRecords);
    EXPECT_EQ(lastword.commentstart, 4 * MaxWordRecords - 1);

    // A data pack of a full file without marks changes nothing.
    const Bytes full = readbytes(data("numerika.dat"));
    r = packdatafile(s, 1, quiet);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readbytes(data("numerika.dat")), full);

    // The rebuild: every index of a full file names each record once, up to 32767.
    for (const IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
        const GroupResult built = rebuildgroup(s, g, [] { return std::size_t{1} << 22; });
        ASSERT_EQ(built.status, RebuildStatus::Ok) << built.message;
    }
    for (const auto& index : StandardIndexes) {
        SCOPED_TRACE(std::string(index.filename));
        const IndexRead read = readindexfile(data(index.filename));
        ASSERT_EQ(read.status, FileStatus::Ok);
        const std::set<std::int16_t> distinct(read.entries.begin(), read.entries.end());
        ASSERT_FALSE(distinct.empty());
        EXPECT_EQ(distinct.size(), read.entries.size());
        EXPECT_EQ(read.entries.size(), std::size_t{MaxWordRecords});
        EXPECT_GE(*distinct.begin(), 1);
        EXPECT_LE(*distinct.rbegin(), MaxWordRecords);
    }
    // By word, 32767MLK comes last.
    EXPECT_EQ(readindexfile(data("hword.idx")).entries.back(), MaxWordRecords);
}

}  // namespace
}  // namespace numerika::hardening
