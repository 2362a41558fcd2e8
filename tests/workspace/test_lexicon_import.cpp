// The Strong's dictionaries imported into a data base: both in one step and
// nothing twice, nothing when a module is missing, and the ready workspace
// with and without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/SwordCopy.h"
#include "common/TempDirTest.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "workspace/ImportLexicon.h"
#include "workspace/Workspace.h"

namespace numerika {
namespace {

// Module directory shared by the tests that need the real dictionaries. It is only read: a test
// that cuts or edits a module first builds its own SWORD directory under dir_.
const std::string SwordPath(SystemSwordPath);

class StrongsImportTest : public test::TempDirTest {};

TEST_F(StrongsImportTest, BothDictionariesGoInOnceAndAreFoundByNumber) {
    const std::string dir = dir_.string() + "/";
    const LexiconImport first = importlexicon(dir, dictionaries(), SwordPath);
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_EQ(first.read.size(), 2u);
    // Both dictionaries go into the same data file, numerika.dat, so added[0] must equal the sum
    // of the two word counts and added[1], the other file, stays at zero.
    const int words = first.read[0].words + first.read[1].words;
    EXPECT_EQ(first.stored.added[0], words);
    EXPECT_EQ(first.stored.added[1], 0);

    OpenDataFile data;
    ASSERT_EQ(data.open(path("numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    ASSERT_EQ(data.count(), words);
    CommentFile comments;
    ASSERT_EQ(comments.open(path("comment.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    // The checks on H430 sit inside the loop's condition, so they would pass unnoticed if the
    // entry were absent. This flag makes its absence a failure.
    bool seen = false;
    // Records are numbered from 1 to count() inclusive. The entry is looked up by its location
    // text, as its record number depends on the entries stored before it.
    for (std::int64_t n = 1; n <= data.count(); ++n) {
        WordRecord record;
        ASSERT_EQ(data.read(n, record), FileStatus::Ok);
        if (record.locationtext() != "H430") continue;
        seen = true;
        EXPECT_EQ(record.wordtext(), "ALHIM");
        // A 1 + L 30 + H 5 + I 10 + M 40 = 86; value2 counts the closing M as 600 instead, giving
        // 646.
        EXPECT_EQ(record.value1, 86);
        EXPECT_EQ(record.value2, 646);
        EXPECT_EQ(record.meaningtext(), "GODS");
        // commentstart is used for the next read, so there must be at least one comment line for
        // it to point to.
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
    // Checking added alone would not be enough, since a run that read no words would also add
    // none. The skipped count proves that each word was read and recognised.
    EXPECT_EQ(again.stored.skipped, words);
}

TEST_F(StrongsImportTest, OneModuleInstalledIsStoredOnlyWhenAMissingOneMayBeSkipped) {
    // A SWORD directory of the test's own with the Greek dictionary alone.
    namespace fs = std::filesystem;
    const fs::path sword = test::swordcopy(dir_ / "sword", SwordPath, {{"strongsgreek", test::ModuleFiles::Linked}});
    const std::string dir = (dir_ / "db").string() + "/";
    fs::create_directories(dir_ / "db");

    // Without the fourth argument a missing module refuses the whole import, including the Greek
    // dictionary that is present, and no data file is created.
    const LexiconImport refused = importlexicon(dir, dictionaries(), sword.string());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.missing, std::vector<std::string>{"StrongsHebrew"});
    EXPECT_FALSE(exists("db/numerika.dat"));

    const LexiconImport greek = importlexicon(dir, dictionaries(), sword.string(), MissingModule::Skip);
    ASSERT_TRUE(greek.ok) << greek.error;
    // Skipping does not hide the gap: the result is ok, yet the absent module is still listed for
    // the caller to report.
    EXPECT_EQ(greek.missing, std::vector<std::string>{"StrongsHebrew"});
    // read holds an element only for a dictionary that was actually read, so Greek stands at index
    // 0 here and not at 1.
    ASSERT_EQ(greek.read.size(), 1u);
    EXPECT_EQ(greek.read[0].dictionary->letter, 'G');
    EXPECT_EQ(greek.stored.added[0], greek.read[0].words);
}

// A SWORD directory of the test's own: the Greek dictionary as installed,
// the Hebrew one with its compressed entries cut to two thirds.
std::filesystem::path damagedhebrew(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // The Hebrew module has to be Copied because its data file is resized next, and resizing
    // through a link would cut the installed file. The Greek one is only read, so a link will do.
    const fs::path sword = test::swordcopy(
        dir / "sword", SwordPath, {{"strongshebrew", test::ModuleFiles::Copied}, {"strongsgreek", test::ModuleFiles::Linked}});
    const fs::path hebrew = sword / "modules/lexdict/zld/strongshebrew";
    // Multiplying before dividing keeps the integer arithmetic right: 900 bytes become 600,
    // whereas 2 / 3 on its own would be 0.
    fs::resize_file(hebrew / "dict.zdt", fs::file_size(hebrew / "dict.zdt") * 2 / 3);
    return sword;
}

TEST_F(StrongsImportTest, ADamagedDictionaryIsLeftOutWholeAndTheOtherStored) {
    const std::string sword = damagedhebrew(dir_).string();
    const std::string dir = (dir_ / "db").string() + "/";
    std::filesystem::create_directories(dir_ / "db");

    const LexiconImport r = importlexicon(dir, dictionaries(), sword);
    // Unlike a missing module, a damaged one does not refuse the import: ok stays true and the
    // fault is reported through damaged.
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.damaged.size(), 1u);
    // rfind with position 0 can match only at the start, so comparing with 0 tests for a prefix.
    // The reason after the colon is left open.
    EXPECT_EQ(r.damaged[0].rfind("The Strong's Hebrew dictionary (" + sword + ") is damaged: ", 0), 0u) << r.damaged[0];
    ASSERT_EQ(r.read.size(), 1u);
    EXPECT_EQ(r.read[0].dictionary->letter, 'G');

    OpenDataFile data;
    ASSERT_EQ(data.open(path("db/numerika.dat"), OpenMode::ReadOnly), FileStatus::Ok);
    EXPECT_EQ(data.count(), r.read[0].words);
    // The cut file still holds its first two thirds, so entries ahead of the cut might have been
    // decoded. No record with an H number may have reached the data file.
    for (std::int64_t n = 1; n <= data.count(); ++n) {
        WordRecord record;
        ASSERT_EQ(data.read(n, record), FileStatus::Ok);
        ASSERT_EQ(record.locationtext()[0], 'G') << n;
    }

    // The ready workspace is made all the same, with the Greek words and a
    // note of what was left out.
    const WorkspaceReport ws = makeworkspace((dir_ / "ws").string(), NUMERIKA_BIN_DIR "/", sword);
    ASSERT_TRUE(ws.made) << ws.message;
    EXPECT_EQ(ws.lexiconwords, r.read[0].words);
    EXPECT_EQ(ws.lexiconnote.rfind("The Strong's Hebrew dictionary (" + sword + ") is damaged: ", 0), 0u)
        << ws.lexiconnote;
    // The command it gives names the workspace, not the directory it was built in.
    EXPECT_NE(ws.lexiconnote.find("run \"numerika import -C " + (dir_ / "ws").string() + " --lexicon strongs\"."),
              std::string::npos)
        << ws.lexiconnote;
}

TEST_F(StrongsImportTest, ADictionaryOfAKindThatIsNotReadIsLeftOutAndTheOtherStored) {
    namespace fs = std::filesystem;
    // The entries are cut here too, yet the message expected below is "cannot be read" and not "is
    // damaged": the configuration has to be judged before the entries are.
    const fs::path sword = damagedhebrew(dir_);
    for (const std::string changed : {"ModDrv=RawLD", "CompressType=XZ"}) {
        // The Hebrew's configuration with the one line changed.
        std::ifstream in(fs::path(SwordPath) / "mods.d/strongshebrew.conf");
        // The text is built afresh from the installed configuration in each pass, so the first
        // change does not carry into the second. A line is replaced when it starts with the key
        // and its equals sign, for example "ModDrv=".
        std::string conf, line;
        while (std::getline(in, line))
            conf += (line.starts_with(changed.substr(0, changed.find('=') + 1)) ? changed : line) + "\n";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before importlexicon opens it.
        std::ofstream(sword / "mods.d/strongshebrew.conf", std::ios::trunc) << conf;
        // Each pass has its own data base directory. In a shared one the second pass would find
        // the Greek words already stored and add none.
        const std::string dir = (dir_ / changed).string() + "/";
        fs::create_directories(dir);

        const LexiconImport r = importlexicon(dir, dictionaries(), sword.string());
        ASSERT_TRUE(r.ok) << changed << ": " << r.error;
        ASSERT_EQ(r.damaged.size(), 1u) << changed;
        EXPECT_EQ(r.damaged[0].rfind("The Strong's Hebrew dictionary (" + sword.string() + ") cannot be read: ", 0), 0u)
            << r.damaged[0];
        ASSERT_EQ(r.read.size(), 1u) << changed;
        EXPECT_EQ(r.read[0].dictionary->letter, 'G');
        EXPECT_EQ(r.stored.added[0], r.read[0].words);
    }
}

TEST_F(StrongsImportTest, ADamagedKjvLeavesTheDictionariesWholeAndIsSaid) {
    namespace fs = std::filesystem;
    const fs::path sword = dir_ / "sword";
    // A full copy, since ot.bzz is cut in half below and the installed text must stay intact.
    fs::copy(fs::path(SwordPath), sword, fs::copy_options::recursive);
    const fs::path ot = sword / "modules/texts/ztext/engKJV2006eb/ot.bzz";
    ASSERT_TRUE(fs::exists(ot));
    fs::resize_file(ot, fs::file_size(ot) / 2);

    // The undamaged directory gives the word count to compare with. Only the counting of
    // occurrences may suffer from the cut text, not the number of dictionary words.
    const WorkspaceReport whole = makeworkspace((dir_ / "whole").string(), NUMERIKA_BIN_DIR "/", SwordPath);
    const WorkspaceReport ws = makeworkspace((dir_ / "ws").string(), NUMERIKA_BIN_DIR "/", sword.string());
    ASSERT_TRUE(ws.made) << ws.message;
    EXPECT_EQ(ws.lexiconwords, whole.lexiconwords);
    EXPECT_EQ(ws.lexiconnote.rfind("The occurrences were not counted: ", 0), 0u) << ws.lexiconnote;
    EXPECT_NE(ws.lexiconnote.find("engKJV2006eb"), std::string::npos) << ws.lexiconnote;
}

TEST_F(StrongsImportTest, AMissingModuleStoresNothing) {
    // The fresh test directory serves as the SWORD path as well as the data base. It holds no
    // modules, so both are reported missing.
    const LexiconImport r = importlexicon(dir_.string() + "/", dictionaries(), dir_.string());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.missing.size(), 2u);
    EXPECT_FALSE(exists("numerika.dat"));
}


}  // namespace
}  // namespace numerika
