// The fault sweeps' workspace (see hardworkspace.h).
#include "hardening/hardworkspace.h"


#include "analysis/Analyse.h"
#include "common/WordFiles.h"
#include "records/CommentRecord.h"
#include "records/IndexFiles.h"
#include "records/IndexRebuild.h"

namespace numerika::hardening {

// Builds a small data base with the records' own encoders and the real index rebuild, then copies
// data/ aside and back between fault points. SetUp makes only the directories, the settings, the
// screen file and empty program files; a test must write a data base and call keeppristine()
// before its first restore(), which deletes data/ before copying. Both data files share one
// comment file, so comment positions run on from the first into the second.
void HardWorkspace::SetUp() {
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "prog");
    const Settings s = settings();
    writetext("numerika.set", "A:\r\nC:\r\n" + s.programpath + "\r\n" + s.datapath + "\r\n");
    writetext("numerika.scr", test::letteredscreen());
    // The programs that nummain hands over to are looked for here.
    writetext(prog("numsort"), "");
    writetext(prog("numprint"), "");
}

Settings HardWorkspace::settings() const {
    return Settings{"A:", "C:", (root_ / "prog").string() + "/", (root_ / "data").string() + "/"};
}
std::string HardWorkspace::data(std::string_view name) const { return settings().dataname(name); }
std::string HardWorkspace::prog(std::string_view name) const { return settings().programname(name); }

void HardWorkspace::writedatabase(const std::vector<FixtureWord>& hebrewgreek,
                                  const std::vector<FixtureWord>& enochian) {
    Bytes comments;
    auto addline = [&](std::string_view text) {
        const auto b = CommentRecord::fromtext(text).encode();
        comments.insert(comments.end(), b.begin(), b.end());
    };
    // Counts words across both files. In the standard data base the odd ones, ABA, LOGOS, the
    // marked BYT, MADRIAX and the marked ZIR, get an orphan line before their own.
    int orphan = 0;
    const std::vector<FixtureWord>* files[2] = {&hebrewgreek, &enochian};
    for (int d = 0; d < 2; ++d) {
        Bytes records;
        for (const FixtureWord& f : *files[d]) {
            // An orphan line, left by an earlier edit, before every other word.
            if (++orphan % 2 == 1) addline("an orphan line no word owns " + std::to_string(orphan));
            WordRecord w;
            w.setword(f.word);
            w.language = f.language;
            analyseword(w);
            w.setword(f.word);  // analyseword may not touch it, but the mark stays for sure
            w.setmeaning(f.meaning);
            w.setlocation(f.location);
            if (!f.lines.empty()) {
                w.commentstart = static_cast<std::int32_t>(comments.size() / CommentRecordSize + 1);
                w.commentcount = static_cast<std::int16_t>(f.lines.size());
                for (const auto& l : f.lines) addline(l);
            }
            const auto b = w.encode();
            records.insert(records.end(), b.begin(), b.end());
        }
        writebytes(data(d == 0 ? "numerika.dat" : "numcalls.dat"), records);
    }
    // Written last, because words of both files have added lines to it.
    writebytes(data("comment.dat"), comments);
}

void HardWorkspace::writestandard() {
    const std::string mark(1, DeletedMark);
    writedatabase(
        {
            {"ABA", "father", 1, "gen 2", {"The father of the house.", "Also a title of respect."}},
            {"MLK", "king", 1, "", {"Ninety with the final Kaph five hundred."}},
            {"LOGOS", "word", 3, "jn 1",
             {"In the beginning was the word, and the word was with God, and the word",
              "was God. The same was in the beginning with God. All things were made",
              "by him; and without him was not any thing made that was made."}},
            {"AMN", "so be it", 1, "", {}},
            {mark + "BYT", "house", 1, "", {"A marked word keeps its line."}},
            {"SOPHIA", "wisdom", 3, "prov", {"Wisdom hath builded her house.", "She hath hewn out her seven pillars."}},
        },
        {
            {"MADRIAX", "heavens", 2, "call 1", {"O ye heavens.", "Which dwell in the first air."}},
            {"OL", "I", 2, "", {}},
            {mark + "ZIR", "am", 2, "", {"Marked, with a line."}},
            {"IAD", "god", 2, "call 2", {"The God of righteousness."}},
        });
    // Needs the data files on disk, so it comes after writedatabase().
    buildindexes();
    // Counting the words above from 1, entries 1 and 5 are ABA and the marked BYT, so this index
    // also leads to a deleted word.
    writespecialindex(data("father.spl"), std::vector<std::int16_t>{1, 5}, makesignature(1, RecordField::Meaning));
    // Entries 4 and 1 are IAD and MADRIAX, deliberately not in ascending order.
    writespecialindex(data("calls.spl"), std::vector<std::int16_t>{4, 1}, makesignature(2, RecordField::Location));
}

void HardWorkspace::buildindexes() {
    for (const IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
        const GroupResult r = rebuildgroup(settings(), g, [] { return std::size_t{1} << 22; });
        // A failed assertion leaves only this function: the Enochian group is then not built, but
        // the caller carries on.
        ASSERT_EQ(r.status, RebuildStatus::Ok) << r.message;
    }
}

void HardWorkspace::keeppristine() {
    // Without the removal, fs::copy would throw on files that already exist, and files since
    // deleted from data/ would linger in the copy.
    fs::remove_all(pristine_);
    fs::copy(root_ / "data", pristine_, fs::copy_options::recursive);
}

void HardWorkspace::restore() {
    // Removing the whole directory also clears extra files a fault run left behind. Only data/ is
    // put back; prog/ and the files in the root stay as they are.
    fs::remove_all(root_ / "data");
    fs::copy(pristine_, root_ / "data", fs::copy_options::recursive);
}

}  // namespace numerika::hardening
