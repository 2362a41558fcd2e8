// The Strong's dictionaries as installed, read through the SWORD library:
// a handful of well-known entries, every entry accounted for, and the
// import into a new data base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "analysis/Analyse.h"
#include "common/TempDirTest.h"
#include "lexicon/ImportLexicon.h"
#include "lexicon/Lexicon.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/WordRecord.h"

namespace numerika {
namespace {

const std::string SwordPath(SystemSwordPath);

// Both dictionaries, read once for the whole file.
class StrongsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const Dictionary& d : dictionaries()) read_.emplace(d.letter, readlexicon(d, SwordPath));
    }
    static void TearDownTestSuite() { read_.clear(); }
    static const LexiconRead& read(char letter) { return read_.at(letter); }

    static std::map<char, LexiconRead> read_;
};
std::map<char, LexiconRead> StrongsTest::read_;

const LexiconWord* find(const LexiconRead& r, const std::string& location) {
    for (const LexiconWord& w : r.words)
        if (w.location == location) return &w;
    return nullptr;
}

TEST_F(StrongsTest, WellKnownEntriesGiveTheirWordsAndValues) {
    struct Case {
        const char* location;
        const char* word;
        int value1, value2;
    } cases[] = {
        {"H1", "AB", 3, 0},         {"H430", "ALHIM", 86, 646}, {"H7965", "ShLM", 370, 930},
        {"G3056", "LOGOS", 373, 0}, {"G2424", "IEtSOUS", 888, 0}, {"G26", "AGAPEt", 93, 0},
    };
    for (const Case& c : cases) {
        const LexiconRead& r = read(c.location[0]);
        ASSERT_TRUE(r.found) << "the Strong's modules are not installed under " << SwordPath;
        const LexiconWord* w = find(r, c.location);
        ASSERT_NE(w, nullptr) << c.location;
        EXPECT_EQ(w->word, c.word) << c.location;
        WordRecord record;
        record.setword(w->word);
        record.language = w->language;
        analyseword(record);
        EXPECT_EQ(record.value1, c.value1) << c.location;
        EXPECT_EQ(record.value2, c.value2) << c.location;
        EXPECT_FALSE(w->meaning.empty()) << c.location;
        EXPECT_FALSE(w->comments.empty()) << c.location;
    }
    EXPECT_EQ(find(read('H'), "H430")->meaning, "GODS");
    EXPECT_EQ(find(read('G'), "G2424")->meaning, "JESUS");
    // H7965's second spelling, with the vav, opens its comment.
    EXPECT_EQ(find(read('H'), "H7965")->comments[0].rfind("Also ShLVM. ", 0), 0u);
}

TEST_F(StrongsTest, EveryEntryIsAWordInsideTheWidthsOrLeftOutForALemmaItCannotHold) {
    for (const Dictionary& d : dictionaries()) {
        const LexiconRead& r = read(d.letter);
        ASSERT_TRUE(r.found);
        EXPECT_GT(r.entries, 5000) << d.module;
        EXPECT_EQ(r.words.size() + r.leftout.size(), static_cast<std::size_t>(r.entries)) << d.module;
        std::set<std::string> locations;
        for (const LexiconWord& w : r.words) {
            EXPECT_TRUE(locations.insert(w.location).second) << w.location << " twice";
            EXPECT_EQ(w.location[0], d.letter);
            EXPECT_EQ(w.language, d.language);
            EXPECT_FALSE(w.word.empty()) << w.location;
            EXPECT_LE(w.word.size(), WordWidth) << w.location;
            EXPECT_FALSE(w.meaning.empty()) << w.location;
            EXPECT_LE(w.meaning.size(), MeaningWidth) << w.location;
            EXPECT_EQ(uppercase(w.meaning), w.meaning) << w.location;
            EXPECT_GE(w.comments.size(), 1u) << w.location;
            EXPECT_LE(w.comments.size(), LexiconCommentLines) << w.location;
            for (const std::string& line : w.comments) EXPECT_LE(line.size(), LexiconCommentWidth) << w.location;
        }
        // Every lemma transliterates: what is left out has no lemma, or one
        // longer than a word field.
        for (const LeftOut& l : r.leftout)
            EXPECT_TRUE(l.reason.starts_with("no lemma") || l.reason.ends_with("more than 30"))
                << l.location << ": " << l.reason;
    }
}

TEST(StrongsMissing, AModuleThatIsNotInstalledIsNotFound) {
    const LexiconRead r = readlexicon(dictionaries()[0], "/nonexistent/sword");
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.words.empty());
}

class StrongsImportTest : public test::TempDirTest {};

TEST_F(StrongsImportTest, BothDictionariesGoInOnceAndAreFoundByNumber) {
    const std::string dir = dir_.string() + "/";
    const LexiconImport first = importlexicon(dir, dictionaries(), SwordPath);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_EQ(first.read.size(), 2u);
    const int words = first.read[0].words + first.read[1].words;
    EXPECT_EQ(first.stored.added[0], words);
    EXPECT_EQ(first.stored.added[1], 0);

    DataFile data;
    ASSERT_EQ(data.open(path("numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    ASSERT_EQ(data.count(), words);
    CommentFile comments;
    ASSERT_EQ(comments.open(path("comment.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    bool seen = false;
    for (std::int64_t n = 1; n <= data.count(); ++n) {
        WordRecord record;
        ASSERT_EQ(data.read(n, record), FileStatus::Ok);
        if (record.locationtext() != "H430") continue;
        seen = true;
        EXPECT_EQ(record.wordtext(), "ALHIM");
        EXPECT_EQ(record.value1, 86);
        EXPECT_EQ(record.value2, 646);
        EXPECT_EQ(record.meaningtext(), "GODS");
        ASSERT_GE(record.commentcount, 1);
        CommentRecord line;
        ASSERT_EQ(comments.read(record.commentstart, line), FileStatus::Ok);
        // ô and î are code page 437 bytes 0x93 and 0x8C.
        EXPECT_EQ(trimmedfield(line.text).substr(0, 37), std::string_view("'el\x93h\x8C" "ym (el-o-heem'): Plural of H433"));
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(readbytes("hsng.idx").size(), static_cast<std::size_t>(words) * 2);  // one 16-bit entry a word

    // Run again: everything is already stored under its number.
    const LexiconImport again = importlexicon(dir, dictionaries(), SwordPath);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.stored.added[0], 0);
    EXPECT_EQ(again.stored.skipped, words);
}

TEST_F(StrongsImportTest, AMissingModuleStoresNothing) {
    const LexiconImport r = importlexicon(dir_.string() + "/", dictionaries(), dir_.string());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.missing.size(), 2u);
    EXPECT_FALSE(exists("numerika.dat"));
}

}  // namespace
}  // namespace numerika
