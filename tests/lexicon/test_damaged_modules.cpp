// Damaged copies of the Strong's Hebrew module read through the reader
// program: each refused whole with the dictionary named, none of its
// entries kept, and the reading program never taken down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/SwordCopy.h"
#include "common/TempDirTest.h"
#include "lexicon/Lexicon.h"
#include "lexicon/ModuleReader.h"

namespace numerika {
namespace {

namespace fs = std::filesystem;

// casename uses these values as indexes into its list of names, so the order here and there must
// stay the same.
enum class Damage { Flip, Truncate, Empty, CutToWholeEntries };

struct Case {
    const char* file;
    Damage damage;
};

// Taking the parameter as a separate interface lets ModuleReaderTest derive from this class and
// use its helpers in plain TEST_F tests.
class DamagedModuleTest : public test::TempDirTest, public ::testing::WithParamInterface<Case> {
protected:
    // A SWORD directory of the test's own with both dictionaries copied.
    fs::path copysword() {
        // damage() rewrites files in place, so the module files must be real copies, never links
        // to the installed ones.
        return test::swordcopy(dir_ / "sword", SystemSwordPath,
                               {{"strongshebrew", test::ModuleFiles::Copied}, {"strongsgreek", test::ModuleFiles::Copied}});
    }

    // Returns void because ASSERT_GT needs it. The cuts use whole-number division: of 1000 bytes,
    // Truncate leaves 666, while CutToWholeEntries goes on to 83 pairs and leaves 664.
    static void damage(const fs::path& file, Damage how) {
        std::vector<char> bytes;
        {
            // The inner block closes the file before it is opened again for writing.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // A file that could not be read arrives here with no bytes. The bound also keeps the step
        // of the Flip loop, size / 40, from being zero, with which the loop would never end.
        ASSERT_GT(bytes.size(), 100u) << file;
        // In a file of 4000 bytes the changes start at byte 571 and come every 100 bytes up to
        // 3971. An exclusive or with a value other than zero changes the byte whatever it held.
        if (how == Damage::Flip)  // forty bytes changed, spread from the first seventh on
            for (std::size_t i = bytes.size() / 7; i < bytes.size(); i += bytes.size() / 40) bytes[i] ^= '\xA5';
        if (how == Damage::Truncate) bytes.resize(bytes.size() * 2 / 3);
        if (how == Damage::Empty) bytes.clear();
        // Whole 8-byte pairs of an index left: each entry it still holds is sound.
        if (how == Damage::CutToWholeEntries) bytes.resize(bytes.size() * 2 / 3 / 8 * 8);
        // Truncating first leaves no old tail behind a shortened file. The unnamed stream closes
        // at the end of the statement, so the damage is on disk before the module is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_P(DamagedModuleTest, IsRefusedWholeWithTheDictionaryNamed) {
    const fs::path sword = copysword();
    damage(sword / "modules/lexdict/zld/strongshebrew" / GetParam().file, GetParam().damage);

    // The first dictionary is the Hebrew one and the second the Greek one.
    const LexiconRead hebrew = readlexicon(dictionaries()[0], sword.string());
    EXPECT_TRUE(hebrew.found);
    // Finding the text at position 0 makes this a test of the beginning only; the reason after the
    // colon differs with the damage.
    EXPECT_EQ(hebrew.damaged.rfind("The Strong's Hebrew dictionary (" + sword.string() + ") is damaged: ", 0), 0u)
        << hebrew.damaged;
    // Entries that could still be read are not handed over either, nor listed as left out.
    EXPECT_TRUE(hebrew.words.empty());
    EXPECT_TRUE(hebrew.leftout.empty());
    EXPECT_EQ(hebrew.entries, 0);

    // The Greek copy beside it reads whole.
    const LexiconRead greek = readlexicon(dictionaries()[1], sword.string());
    // Both modules lie in one SWORD directory, so this shows that damage to one does not spread to
    // the other.
    EXPECT_TRUE(greek.damaged.empty()) << greek.damaged;
    EXPECT_GT(greek.words.size(), 5000u);
}

// GoogleTest allows no dot in a test name and wants each name once, so only the part after the dot
// is kept: dict.zdt with Truncate becomes zdtTruncated.
std::string casename(const ::testing::TestParamInfo<Case>& info) {
    const std::string file = info.param.file;
    // Same order as Damage, whose value is the index.
    constexpr const char* how[] = {"Flipped", "Truncated", "Empty", "CutToWholeEntries"};
    return file.substr(file.find('.') + 1) + how[static_cast<int>(info.param.damage)];
}

// Each pair of file and damage may stand here only once, since casename builds the test's name
// from nothing else.
INSTANTIATE_TEST_SUITE_P(EachFileOfTheModule, DamagedModuleTest,
                         ::testing::Values(Case{"dict.dat", Damage::Flip}, Case{"dict.idx", Damage::Flip},
                                           Case{"dict.zdx", Damage::Flip}, Case{"dict.zdt", Damage::Flip},
                                           Case{"dict.zdt", Damage::Truncate}, Case{"dict.zdt", Damage::Empty},
                                           Case{"dict.idx", Damage::Truncate}, Case{"dict.idx", Damage::Empty},
                                           Case{"dict.idx", Damage::CutToWholeEntries},
                                           Case{"dict.zdx", Damage::CutToWholeEntries}),
                         casename);

// Its tests are plain TEST_F and have no parameter, so they must not call GetParam().
class ModuleReaderTest : public DamagedModuleTest {};

TEST_F(ModuleReaderTest, AMissingFileOrAMissingReaderIsSaid) {
    const fs::path sword = copysword();
    fs::remove(sword / "modules/lexdict/zld/strongshebrew/dict.zdx");
    const LexiconRead missingfile = readlexicon(dictionaries()[0], sword.string());
    EXPECT_NE(missingfile.damaged.find("dict.zdx is missing"), std::string::npos) << missingfile.damaged;
    // Something else where a file should be is not called missing.
    const fs::path zdt = sword / "modules/lexdict/zld/strongshebrew/dict.zdt";
    // The file must go before a directory can take its name. dict.zdx is then put back from the
    // installed module, so that dict.zdt is the only thing wrong.
    fs::remove(zdt);
    fs::create_directory(zdt);
    fs::copy_file(fs::path(SystemSwordPath) / "modules/lexdict/zld/strongshebrew/dict.zdx",
                  sword / "modules/lexdict/zld/strongshebrew/dict.zdx");
    const LexiconRead directory = readlexicon(dictionaries()[0], sword.string());
    EXPECT_NE(directory.damaged.find("dict.zdt is not an ordinary file"), std::string::npos) << directory.damaged;
    fs::remove(zdt);
    // Following this link never ends and the system reports an error, which is a case apart from a
    // missing file and from one of the wrong kind.
    fs::create_symlink("dict.zdt", zdt);  // a link to itself
    const LexiconRead loop = readlexicon(dictionaries()[0], sword.string());
    EXPECT_NE(loop.damaged.find("dict.zdt cannot be reached: "), std::string::npos) << loop.damaged;

    // A reader program that is not there: an error, not a damaged module.
    const ModuleText noreader = readmodule(sword.string(), "StrongsGreek", dir_.string() + "/");
    // The last argument is the folder the reader is started from, and none has been put there. The
    // Greek module is asked for because the Hebrew copy still holds the looping link and would
    // count as damaged.
    EXPECT_TRUE(noreader.found);
    EXPECT_TRUE(noreader.damaged.empty());
    EXPECT_NE(noreader.error.find("cannot be started"), std::string::npos) << noreader.error;
}

TEST_F(ModuleReaderTest, AKjvWhoseVerseIndexIsCutOrEmptiedIsNotCounted) {
    // Each file left whole-numbered, so only the number of verses shows the
    // damage; counted, every word after the cut would "not occur".
    struct Case {
        // A star stands for every file of the text. The first size, 81460, is the full 82460 less
        // 100 times 10 bytes.
        const char* file;
        std::uintmax_t size;
    } cases[] = {{"nt.bzv", 82460 - 10 * 100}, {"ot.bzv", 0}, {"*", 0}};
    for (const Case& c : cases) {
        const fs::path sword = dir_ / "kjv";
        // Each case starts from a new copy, or the cut of the case before would still be there.
        fs::remove_all(sword);
        fs::create_directories(sword / "mods.d");
        fs::copy_file(fs::path(SystemSwordPath) / "mods.d/engKJV2006eb.conf", sword / "mods.d/engKJV2006eb.conf");
        const fs::path text = sword / "modules/texts/ztext/engKJV2006eb";
        // Copying a directory creates only its last folder, so the parents must exist.
        fs::create_directories(text.parent_path());
        fs::copy(fs::path(SystemSwordPath) / "modules/texts/ztext/engKJV2006eb", text);
        for (const auto& e : fs::directory_iterator(text))
            if (std::string(c.file) == "*" || e.path().filename() == c.file) fs::resize_file(e.path(), c.size);
        const Occurrences o = countoccurrences(sword.string());
        EXPECT_TRUE(o.found) << c.file;
        // Occurrences reports the damage in its error text; the counts must then be empty, not
        // partial.
        EXPECT_EQ(o.error.rfind("damaged: engKJV2006eb: ", 0), 0u) << c.file << ": " << o.error;
        EXPECT_TRUE(o.bynumber.empty()) << c.file;
    }
}

// Each script stands for one way a reader can fail, and said is the part of the message that must
// name it. $$ is the shell's own process number, so the first two scripts end themselves by a
// signal. Escape and bell on the error output must come back as question marks, so that a message
// cannot steer the terminal. The colon does nothing and succeeds: silence with exit status 0 still
// counts as damage.
TEST_F(ModuleReaderTest, AReaderThatCrashesComplainsOrWritesNonsenseGivesADamagedModule) {
    // Stand-in readers: shell scripts under the reader's name.
    struct Case {
        const char* script;
        const char* said;
    } cases[] = {
        {"kill -SEGV $$", "its reader ended with signal 11"},
        {"kill -ABRT $$", "its reader ended with signal 6"},
        {"echo 'ERROR: corrupt data during decompression.' >&2", "saying \"ERROR: corrupt data during decompression.\""},
        {"exit 4", "its reader ended with exit status 4"},
        {"printf 'bad\\033[2J\\007x' >&2", "saying \"bad?[2J?x\""},
        {"printf 'M\\377\\377\\377\\377'", "its reader wrote a frame of"},
        {":", "its reader wrote nothing"},
    };
    // readmodule looks for the program under this name in the folder it is given, so the script
    // must bear it exactly.
    const fs::path reader = dir_ / std::string(ModuleReaderName);
    for (const Case& c : cases) {
        // The stream closes at the end of the statement, so the whole script is written before it
        // is started.
        std::ofstream(reader, std::ios::trunc) << "#!/bin/sh\n" << c.script << "\n";
        // Without the execute permission the script could not be started, and the test would meet
        // a different failure.
        fs::permissions(reader, fs::perms::owner_all);
        const ModuleText m = readmodule("/usr/share/sword", "StrongsHebrew", dir_.string() + "/");
        EXPECT_TRUE(m.found) << c.script;
        EXPECT_TRUE(m.entries.empty()) << c.script;
        EXPECT_NE(m.damaged.find(c.said), std::string::npos) << c.script << ": " << m.damaged;
    }
}

}  // namespace
}  // namespace numerika
