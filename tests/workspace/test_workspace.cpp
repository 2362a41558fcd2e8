// The sample word list, the shipped data files, and making a workspace.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/TextFile.h"
#include "records/WordRecord.h"
#include "workspace/WordList.h"
#include "workspace/Workspace.h"
#include "sort/SortFixture.h"

namespace numerika::test {
namespace {

TEST(WordList, ReadsWordsAndTheirComments) {
    // Blank lines and those starting with # are passed over. A word line has four fields parted by
    // bars, and each + line belongs to the word above it. Blanks around a field and at either end
    // of a comment are dropped.
    const WordList list = parsewordlist({
        "# a comment line",
        "",
        "H|MLK|king|PSA10:16",
        "+ first line",
        "+second line   ",
        "G| LOGOS | WORD |",
        "E|MADRIAX|HEAVENS|KEY 19",
    });
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.words.size(), 3u);
    EXPECT_EQ(list.words[0].language, LanguageCode::Hebrew);
    EXPECT_EQ(list.words[0].meaning, "king");  // capitals are made when it is stored
    EXPECT_EQ(list.words[0].comments, (std::vector<std::string>{"first line", "second line"}));
    EXPECT_EQ(list.words[1].language, LanguageCode::Greek);
    EXPECT_EQ(list.words[1].word, "LOGOS");
    // The closing bar is still required when there is no location; the field is then empty.
    EXPECT_EQ(list.words[1].location, "");
    EXPECT_EQ(list.words[2].language, LanguageCode::Enochian);
}

TEST(WordList, StopsAtTheFirstBadLine) {
    // A list and the line, counted from 1, at which parsing must stop.
    struct Case {
        std::vector<std::string> lines;
        int line;
    };
    const std::string thirty(30, 'A');
    const Case cases[] = {
        {{"X|AB|FATHER|"}, 1},
        {{"H|AB|FATHER"}, 1},
        {{"H||FATHER|"}, 1},
        {{"H|" + thirty + "A|M|"}, 1},
        {{"H|AB|" + thirty + "A|"}, 1},
        {{"H|AB|FATHER|123456789"}, 1},
        {{"+ orphan"}, 1},
        {{"H|AB|X|", "+1", "+2", "+3", "+4", "+5", "+6"}, 7},
        {{"H|AB|X|", "+" + std::string(77, 'c')}, 2},
    };
    for (const Case& c : cases) {
        const WordList list = parsewordlist(c.lines);
        EXPECT_NE(list.error, "") << c.lines.back();
        EXPECT_EQ(list.errorline, c.line) << c.lines.back();
    }
    // The accepted side of the same limits: 30 characters for word and meaning and 8 for the
    // location are still allowed.
    EXPECT_EQ(parsewordlist({"H|" + thirty + "|" + thirty + "|12345678"}).error, "");
}

TEST(ShippedData, WordListHasEnoughWordsOfEachLanguage) {
    const auto lines = readlines(std::string(NUMERIKA_SOURCE_DIR) + "/data/words.txt");
    ASSERT_TRUE(lines);
    const WordList list = parsewordlist(*lines);
    ASSERT_EQ(list.error, "") << "line " << list.errorline;
    auto count = [&](std::int16_t language) {
        return std::count_if(list.words.begin(), list.words.end(),
                             [&](const SampleWord& w) { return w.language == language; });
    };
    // These are lower bounds, so the shipped list can grow without a change here, but not shrink
    // below them.
    EXPECT_GE(count(LanguageCode::Hebrew), 40);
    EXPECT_GE(count(LanguageCode::Greek), 20);
    EXPECT_GE(count(LanguageCode::Enochian), 30);
    EXPECT_GE(std::count_if(list.words.begin(), list.words.end(),
                            [](const SampleWord& w) { return !w.comments.empty(); }),
              3);
}

TEST(ShippedData, ScreenFileIsTwentyFiveLinesOfEightyCharacters) {
    // Binary mode keeps the CR LF pairs as they are on platforms that would otherwise translate
    // them, which would upset the byte offsets below.
    std::ifstream in(std::string(NUMERIKA_SOURCE_DIR) + "/data/numerika.scr", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    // Each line is 80 characters plus CR LF, so the file is exactly 25 * 82 = 2050 bytes, with
    // nothing after the last line end. The second line starts at byte 82.
    ASSERT_EQ(bytes.size(), 25u * 82u);
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < 25; ++r) {
        const std::string line = bytes.substr(r * 82, 80);
        EXPECT_EQ(bytes.substr(r * 82 + 80, 2), "\r\n") << "line " << r + 1;
        // The length 4 is given because the set ends in a NUL byte; without it the string would
        // stop before that byte and NULs would go unnoticed.
        EXPECT_EQ(line.find_first_of(std::string("\r\n\x1a\0", 4)), std::string::npos) << "line " << r + 1;
        lines.push_back(line);
    }
    // std::unique only finds equal neighbours, so the lines are sorted first. It returns end()
    // when there was nothing to drop.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end()) << "every line differs from the others";
}

// Sets up a small program directory, prog, with a valid screen file and five sample words, and an
// empty ws to be filled. Tests then spoil or replace single files to reach the refusals.
class WorkspaceTest : public SortDirTest {
protected:
    void SetUp() override {
        SortDirTest::SetUp();
        std::string screen;
        // Row r is filled with the letter r places after A, so the rows run from B to Z and no two
        // are alike.
        for (int r = 1; r <= 25; ++r) screen += std::string(80, static_cast<char>('A' + r)) + "\r\n";
        writetext("prog/numerika.scr", screen);
        // The languages are mixed on purpose. MLK, LOGOS and IHVH become records 1 to 3 of
        // numerika.dat, MADRIAX and OL records 1 and 2 of numcalls.dat, while the three comment
        // lines share one file. Many of the numbers expected below depend on this order.
        writetext("prog/words.txt",
                  "H|MLK|king|PSA10:16\n"
                  "+ a comment\n"
                  "+ and another\n"
                  "E|MADRIAX|heavens|KEY 19\n"
                  "G|LOGOS|WORD|JHN1:1\n"
                  "H|IHVH|TETRAGRAMMATON|\n"
                  "E|OL|I|KEY 1\n"
                  "+ one line\n");
        std::filesystem::create_directories(dir_ / "ws");
    }
    // By default with a SWORD directory that holds no dictionaries: the
    // sample words alone.
    WorkspaceReport make(const std::string& swordpath = "") {
        // The files are written under ws/, while "/data/" is the directory the report's command
        // names. Keeping the two different shows which one gets into the note.
        return fillworkspace("ws/", (dir_ / "prog").string() + "/", "/data/",
                             swordpath.empty() ? (dir_ / "no-sword").string() : swordpath);
    }

    // Decodes record r, counted from 1, straight from the file's bytes: record 2 starts at byte
    // 84. The range is not checked, so r must be a record the file really holds.
    WordRecord record(const std::string& file, int r) {
        const Bytes b = readbytes(file);
        std::array<std::uint8_t, WordRecordSize> one{};
        std::copy_n(b.begin() + (r - 1) * 84, 84, one.begin());
        return WordRecord::decode(one);
    }
};

TEST_F(WorkspaceTest, StoresTheAnalysedWordsTheirCommentsAndIndexes) {
    const WorkspaceReport report = make();
    ASSERT_TRUE(report.made) << report.message;
    EXPECT_EQ(report.hebrewgreek, 3);
    EXPECT_EQ(report.enochian, 2);
    EXPECT_EQ(report.commentlines, 3);
    EXPECT_EQ(report.lexiconwords, 0);
    // The command to add the dictionaries later names the data base's own directory.
    EXPECT_NE(report.lexiconnote.find("run \"numerika import -C /data --lexicon strongs\"."), std::string::npos)
        << report.lexiconnote;

    const WordRecord mlk = record("ws/numerika.dat", 1);
    EXPECT_EQ(mlk.wordtext(), "MLK");
    EXPECT_EQ(mlk.meaningtext(), "KING");
    EXPECT_EQ(mlk.locationtext(), "PSA10:16");
    // M 40 + L 30 + K 20 = 90; value2 takes the closing K as 500, giving 570.
    EXPECT_EQ(mlk.value1, 90);
    EXPECT_EQ(mlk.value2, 570);
    // commentstart is the number, counted from 1, of the word's first line in comment.dat, and its
    // other lines follow directly.
    EXPECT_EQ(mlk.commentstart, 1);
    EXPECT_EQ(mlk.commentcount, 2);
    // L 30 + O 70 + G 3 + O 70 + S 200 = 373. LOGOS is the third word in the list but record 2
    // here, because MADRIAX before it went to the other file.
    EXPECT_EQ(record("ws/numerika.dat", 2).value1, 373);  // LOGOS, Greek in the Hebrew/Greek file
    EXPECT_EQ(record("ws/numerika.dat", 2).commentcount, 0);
    const WordRecord madriax = record("ws/numcalls.dat", 1);
    EXPECT_EQ(std::vector<int>({madriax.value1, madriax.value2, madriax.value3, madriax.value4}),
              std::vector<int>({173, 296, 216, 346}));
    const WordRecord ol = record("ws/numcalls.dat", 2);
    EXPECT_EQ(ol.commentstart, 3);
    EXPECT_EQ(ol.commentcount, 1);

    const Bytes comments = readbytes("ws/comment.dat");
    ASSERT_EQ(comments.size(), 3u * 76u);
    EXPECT_EQ(std::string(comments.begin() + 76, comments.begin() + 76 + 13), "and another  ");
    EXPECT_EQ(std::string(comments.begin() + 152, comments.begin() + 160), "one line");

    // An index lists record numbers in sorted order, not the words: 3 comes first because IHVH,
    // record 3, is first by spelling.
    EXPECT_EQ(entries("ws/hword.idx"), (std::vector<int>{3, 2, 1}));  // IHVH, LOGOS, MLK
    EXPECT_EQ(entries("ws/hsng.idx"), (std::vector<int>{3, 1, 2}));   // 26, 90, 373
    // Not every index covers every word: of the three, only MLK, whose closing K has a value of
    // its own, is listed here.
    EXPECT_EQ(entries("ws/hfin.idx"), (std::vector<int>{1}));
    EXPECT_EQ(entries("ws/ewords.idx"), (std::vector<int>{1, 2}));
    EXPECT_EQ(entries("ws/emn.idx"), (std::vector<int>{1, 2}));       // HEAVENS, I
    // Only the number of entries is checked for these: both Enochian words have to be in each.
    for (const char* name : {"eas.idx", "eoctal.idx", "egeo.idx", "ehse.idx"})
        EXPECT_EQ(entries(std::string("ws/") + name).size(), 2u) << name;

    const auto settings = readlines((dir_ / "ws/numerika.set").string());
    ASSERT_TRUE(settings);
    // An assertion and not an expectation, because the lines are indexed next and a shorter file
    // would be read past its end.
    ASSERT_EQ(settings->size(), 4u);
    EXPECT_EQ((*settings)[0], (dir_ / "prog").string() + "/");  // only shown in a disk prompt
    EXPECT_EQ((*settings)[2], "");  // the programs are found beside the running one
    EXPECT_EQ((*settings)[3], "");
    EXPECT_EQ(readbytes("ws/numerika.scr"), readbytes("prog/numerika.scr"));
}

TEST_F(WorkspaceTest, CarriesTheDictionariesAfterTheSampleWordsWhenInstalled) {
    const WorkspaceReport report = make(std::string(SystemSwordPath));
    ASSERT_TRUE(report.made) << report.message;
    EXPECT_EQ(report.lexiconnote, "");
    // A loose bound, so that the test does not hang on the exact contents of the installed
    // modules. The checks that follow compare the report's own counts with the files.
    EXPECT_GT(report.lexiconwords, 14000);
    EXPECT_GT(report.lexiconleftout, 0);
    EXPECT_EQ(report.hebrewgreek, 3 + report.lexiconwords);
    // Counts and file sizes must agree exactly, so neither a partial record nor an unreported one
    // can be at the end.
    EXPECT_EQ(readbytes("ws/numerika.dat").size(), static_cast<std::size_t>(report.hebrewgreek) * WordRecordSize);
    EXPECT_EQ(readbytes("ws/comment.dat").size(), static_cast<std::size_t>(report.commentlines) * 76u);
    // The sample words first, their comments unmoved; the indexes cover all.
    EXPECT_EQ(record("ws/numerika.dat", 1).wordtext(), "MLK");
    EXPECT_EQ(record("ws/numerika.dat", 1).commentstart, 1);
    // The three sample words take records 1 to 3, so the first dictionary entry, H1, is record 4.
    EXPECT_EQ(record("ws/numerika.dat", 4).locationtext(), "H1");
    EXPECT_EQ(entries("ws/hword.idx").size(), static_cast<std::size_t>(report.hebrewgreek));
}

// A directory the shell would split or take apart is quoted in the note.
TEST_F(WorkspaceTest, TheNoteQuotesADirectoryForTheShell) {
    // The trailing slash is dropped in the command. The first path needs quotes for its blank, and
    // as a single quote cannot stand inside single quotes, the shell form closes them, writes \'
    // and opens them again. The second has nothing special and stays bare.
    const struct {
        std::string datadrive, command;
    } cases[] = {{"/my data/it's/", "-C '/my data/it'\\''s' --lexicon"}, {"/srv/db-1/", "-C /srv/db-1 --lexicon"}};
    int n = 0;
    for (const auto& c : cases) {
        // A directory for each case, since a workspace that already has its data files is refused.
        const std::string ws = "ws" + std::to_string(++n);
        std::filesystem::create_directories(dir_ / ws);
        const WorkspaceReport report =
            fillworkspace(ws + "/", (dir_ / "prog").string() + "/", c.datadrive, (dir_ / "no-sword").string());
        ASSERT_TRUE(report.made) << report.message;
        EXPECT_NE(report.lexiconnote.find(c.command), std::string::npos) << report.lexiconnote;
    }
}

// A SWORD directory named by the user: missing, or holding neither
// dictionary, it refuses the workspace; the dictionaries may also be left out.
TEST_F(WorkspaceTest, NamedSwordDirectoryOrNone) {
    std::filesystem::create_directories(dir_ / "empty-sword");
    for (const std::string sword : {"no-sword", "empty-sword"}) {
        // With Required, the lack of dictionaries is an error, not a note as in make(). The
        // message has to name the directory the user gave.
        const WorkspaceReport refused =
            makeworkspace((dir_ / "new").string(), (dir_ / "prog").string() + "/", (dir_ / sword).string(),
                          LexiconSource::Required);
        EXPECT_FALSE(refused.made) << sword;
        EXPECT_NE(refused.message.find((dir_ / sword).string()), std::string::npos) << refused.message;
        EXPECT_FALSE(exists("new")) << sword;
        // The workspace is built under the target's name with .making added, so a refusal must
        // leave neither that directory nor the target.
        EXPECT_FALSE(exists("new.making")) << sword;
    }
    // The same target now succeeds, which also shows that the refusals left nothing in the way.
    // The installed path is given but not used, and as the dictionaries were declined there is no
    // note about adding them.
    const WorkspaceReport skipped = makeworkspace((dir_ / "new").string(), (dir_ / "prog").string() + "/",
                                                  std::string(SystemSwordPath), LexiconSource::Skipped);
    ASSERT_TRUE(skipped.made) << skipped.message;
    EXPECT_EQ(skipped.lexiconwords, 0);
    EXPECT_EQ(skipped.lexiconnote, "");
    EXPECT_EQ(skipped.hebrewgreek, 3);
}

TEST_F(WorkspaceTest, AStagingNameInUseIsNeverClearedAndAnEmptyOneIsTaken) {
    const std::string prog = (dir_ / "prog").string() + "/";
    // The user's own files under the names the workspace is built in stay,
    // inside an existing directory and beside a new one.
    writetext("ws/.making/mine.txt", "keep me");
    writetext("new.making/mine.txt", "keep me too");
    // An existing directory is built up in .making inside it, a new one in a sibling with .making
    // added to its name. Both names are occupied here, so both calls must refuse and say which
    // name is in the way.
    for (const std::string target : {"ws", "new"}) {
        const WorkspaceReport refused =
            makeworkspace((dir_ / target).string(), prog, std::string(SystemSwordPath), LexiconSource::Skipped);
        EXPECT_FALSE(refused.made) << target;
        EXPECT_NE(refused.message.find(".making"), std::string::npos) << refused.message;
    }
    EXPECT_EQ(readbytes("ws/.making/mine.txt"), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_TRUE(exists("new.making/mine.txt"));
    // The refusal comes before anything is put in place: ws gets no settings file and new is not
    // created.
    EXPECT_FALSE(exists("ws/numerika.set"));
    EXPECT_FALSE(exists("new"));

    // An empty one, as an interrupted run can leave, holds nothing to lose.
    std::filesystem::remove(dir_ / "ws/.making/mine.txt");
    const WorkspaceReport made =
        makeworkspace((dir_ / "ws").string(), prog, std::string(SystemSwordPath), LexiconSource::Skipped);
    ASSERT_TRUE(made.made) << made.message;
    EXPECT_TRUE(exists("ws/numerika.set"));
    // After success the staging directory is gone, so it cannot block a later run.
    EXPECT_FALSE(exists("ws/.making"));
}

TEST_F(WorkspaceTest, RefusesAnExistingWorkspaceAndBadShippedFiles) {
    // One data file is enough to count as an existing workspace. Its contents must survive, and no
    // settings file may be added beside it.
    writetext("ws/numerika.dat", "keep me");
    WorkspaceReport report = make();
    EXPECT_FALSE(report.made);
    EXPECT_EQ(readbytes("ws/numerika.dat"), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_FALSE(exists("ws/numerika.set"));

    // The old data file has to go first, or the next refusal would be for that reason and not for
    // the screen file.
    std::filesystem::remove(dir_ / "ws/numerika.dat");
    writetext("prog/numerika.scr", "only one line\r\n");
    report = make();
    EXPECT_FALSE(report.made);
    EXPECT_NE(report.message.find("numerika.scr"), std::string::npos) << report.message;

    writetext("prog/words.txt", "Q|AB|FATHER|\n");
    report = make();
    EXPECT_FALSE(report.made);
    EXPECT_NE(report.message.find("line 1"), std::string::npos) << report.message;
    // The shipped files have to be checked before anything is written, so no data file is left by
    // either refusal.
    EXPECT_FALSE(exists("ws/numerika.dat"));
}

}  // namespace
}  // namespace numerika::test
