// numerika init (the ready and the empty data base, and what it refuses)
// and the default data base the commands use where the current directory
// holds none. Each test has a current directory and an XDG_DATA_HOME of
// its own.
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "clifixture.h"
#include "common/SwordCopy.h"

namespace numerika::test {
namespace {

namespace fs = std::filesystem;

// One environment variable set (or unset) for a test, restored after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class InitTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        fs::create_directories(dir_ / "elsewhere");
        fs::create_directories(dir_ / "xdg");
        xdg_.emplace("XDG_DATA_HOME", path("xdg"));
    }
    void TearDown() override {
        xdg_.reset();
        fs::current_path(fs::temp_directory_path());  // out of the directory removed next
        CliTest::TearDown();
    }
    // numerika ARGS... run in the directory "elsewhere", which holds no data base.
    Outcome elsewhere(const std::vector<std::string>& args) {
        fs::current_path(dir_ / "elsewhere");
        return run(args, false);
    }
    // The entries of a directory, each file with its bytes.
    std::map<std::string, Bytes> filesof(const std::string& sub) const {
        std::map<std::string, Bytes> files;
        for (const auto& e : fs::directory_iterator(dir_ / sub))
            files[e.path().filename().string()] =
                e.is_regular_file() ? readbytes(sub + "/" + e.path().filename().string()) : Bytes{};
        return files;
    }
    std::string nosword() const { return path("no-sword"); }

    std::optional<ScopedVariable> xdg_;
};

TEST_F(InitTest, MakesTheReadyDataBaseInANewOrAnExistingDirectory) {
    const Outcome made = elsewhere({"init", "--no-lexicon", "new"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "Data base " + path("elsewhere/new") +
                            ": 74 Hebrew/Greek and 41 Enochian words, 10 comment lines.\n");
    EXPECT_EQ(made.err, "");
    EXPECT_EQ(readbytes("elsewhere/new/numerika.dat").size(), 74u * 84u);
    EXPECT_FALSE(exists("elsewhere/new.making"));
    EXPECT_EQ(run({"find", "--system", "hebrew", "90", "-C", path("elsewhere/new")}, false).out,
              "numerika.dat\t14\tMLK\tKING\tPSA10:16\tHebrew normal\t90\n"
              "numerika.dat\t32\tMIM\tWATERS\tGEN1:2\tHebrew normal\t90\n");

    // A directory of the user's own keeps its files; nothing of the build is
    // left in it.
    fs::create_directories(dir_ / "mine");
    writetext("mine/notes.txt", "keep");
    const Outcome filled = run({"init", "--no-lexicon", path("mine")}, false);
    ASSERT_EQ(filled.status, 0) << filled.err;
    const auto files = filesof("mine");
    EXPECT_EQ(files.at("notes.txt"), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(files.at("numerika.dat").size(), 74u * 84u);
    EXPECT_EQ(files.size(), 15u);  // settings, screen, two data files, comments, nine indexes, notes
    EXPECT_FALSE(files.contains(".making"));
    EXPECT_FALSE(files.contains("numerika.lck"));
}

TEST_F(InitTest, NamesOnlyTheDictionariesItStored) {
    // The Greek dictionary installed, the Hebrew not.
    const fs::path sword =
        test::swordcopy(dir_ / "greek-only", "/usr/share/sword", {{"strongsgreek", test::ModuleFiles::Linked}});
    const Outcome made = elsewhere({"init", "--sword", sword.string(), "new"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out.rfind("Lexicon: ", 0), 0u) << made.out;
    EXPECT_NE(made.out.find(" words from the Strong's Greek dictionary ("), std::string::npos) << made.out;
    EXPECT_NE(made.err.find("StrongsHebrew"), std::string::npos) << made.err;
}

TEST_F(InitTest, MakesAnEmptyDataBaseTheCommandsOpen) {
    const Outcome made = elsewhere({"init", "--empty"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "Empty data base " + path("elsewhere") + ".\n");
    EXPECT_EQ(readbytes("elsewhere/numerika.dat").size(), 0u);
    EXPECT_EQ(readbytes("elsewhere/hword.idx").size(), 0u);
    const Outcome found = run({"find", "-C", path("elsewhere"), "90"}, false);
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "");
}

TEST_F(InitTest, RefusesADirectoryThatHoldsADataBaseOrAFileOfOne) {
    store({word("MLK", LanguageCode::Hebrew, "KING")});
    const auto before = filesof("");
    for (const bool empty : {false, true}) {
        std::vector<std::string> args{"init", path("")};
        if (empty) args.push_back("--empty");
        const Outcome r = run(args, false);
        EXPECT_EQ(r.status, 1) << empty;
        EXPECT_NE(r.err.find("already holds a data base; nothing was changed"), std::string::npos) << r.err;
        EXPECT_EQ(filesof(""), before) << empty;
    }
    // An index alone is no data base, but it is never replaced.
    fs::create_directories(dir_ / "stray");
    writetext("stray/hword.idx", "mine");
    const Outcome r = run({"init", "--no-lexicon", path("stray")}, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already holds hword.idx; nothing was changed"), std::string::npos) << r.err;
    EXPECT_EQ(filesof("stray"), (std::map<std::string, Bytes>{{"hword.idx", {'m', 'i', 'n', 'e'}}}));
}

// The dictionaries asked for from a SWORD directory of the user's choice:
// one that is missing or holds neither makes no data base, in a new
// directory or in one of the user's own.
TEST_F(InitTest, ANamedSwordDirectoryWithoutTheDictionariesMakesNothing) {
    fs::create_directories(dir_ / "empty-sword");
    fs::create_directories(dir_ / "mine");
    writetext("mine/notes.txt", "keep");
    for (const std::string& sword : {nosword(), path("empty-sword")}) {
        const Outcome fresh = elsewhere({"init", "--sword", sword, "new"});
        EXPECT_EQ(fresh.status, 1) << sword;
        EXPECT_NE(fresh.err.find(sword), std::string::npos) << fresh.err;
        EXPECT_NE(fresh.err.find("nothing was made"), std::string::npos) << fresh.err;
        EXPECT_EQ(fresh.out, "");
        EXPECT_TRUE(filesof("elsewhere").empty()) << sword;

        const Outcome mine = run({"init", "--sword", sword, path("mine")}, false);
        EXPECT_EQ(mine.status, 1) << sword;
        EXPECT_EQ(filesof("mine"), (std::map<std::string, Bytes>{{"notes.txt", {'k', 'e', 'e', 'p'}}})) << sword;
    }
}

TEST_F(InitTest, UsageErrorsMakeNothing) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"init", "a", "b"},
             {"init", "--empty", "--sword", "x"},
             {"init", "--no-lexicon", "--sword", "x"},
             {"init", "--frob"},
             {"init", ""}}) {
        const Outcome r = elsewhere(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage: numerika init"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(filesof("elsewhere").empty());
}

// The build tool takes init's options, so no option is taken for a
// directory name.
TEST_F(InitTest, MkworkspaceRefusesOptionsItDoesNotKnow) {
    const std::string in = "cd '" + path("elsewhere") + "' && '" + std::string(NUMERIKA_BIN_DIR) + "/mkworkspace' ";
    EXPECT_EQ(std::system((in + "--help >/dev/null").c_str()), 0);
    EXPECT_EQ(WEXITSTATUS(std::system((in + "--frob 2>/dev/null").c_str())), 2);
    EXPECT_TRUE(filesof("elsewhere").empty());
}

TEST_F(InitTest, TheDefaultDataBaseServesWhereTheCurrentDirectoryHoldsNone) {
    store({word("MLK", LanguageCode::Hebrew, "KING")});
    const std::string found = "numerika.dat\t1\tMLK\tKING\t\tHebrew normal\t90\n";
    // $XDG_DATA_HOME/numerika, else ~/.local/share/numerika; both name the
    // fixture's data base through a link.
    fs::create_directories(dir_ / "home/.local/share");
    fs::create_directory_symlink(dir_, dir_ / "xdg/numerika");
    fs::create_directory_symlink(dir_, dir_ / "home/.local/share/numerika");
    ScopedVariable home("HOME", path("home"));
    const struct {
        std::optional<std::string> xdg;
        std::string named;
    } cases[] = {{path("xdg"), path("xdg/numerika/")},
                 {std::nullopt, path("home/.local/share/numerika/")},
                 {"relative", path("home/.local/share/numerika/")}};
    for (const auto& c : cases) {
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        const Outcome r = elsewhere({"find", "90"});
        EXPECT_EQ(r.status, 0) << c.named << r.err;
        EXPECT_EQ(r.out, found);
        EXPECT_EQ(r.err, "numerika find: using the default data base " + c.named + "\n");
    }

    // Said once a command; a relative output name is still the current
    // directory's, not the data base's.
    const Outcome exported = elsewhere({"export", "-o", "out.csv"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "numerika export: using the default data base " + path("xdg/numerika/") + "\n");
    EXPECT_TRUE(exists("elsewhere/out.csv"));
    EXPECT_FALSE(exists("out.csv"));

    // The current directory's own data base, and one named by -C, come
    // first and are not announced.
    fs::current_path(dir_);
    const Outcome here = run({"find", "90"}, false);
    EXPECT_EQ(here.out, found);
    EXPECT_EQ(here.err, "");
    const Outcome named = run({"find", "-C", path("elsewhere"), "90"}, false);
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err.find("using"), std::string::npos) << named.err;
}

TEST_F(InitTest, WithoutAnyDataBaseTheMessageNamesInit) {
    const Outcome r = elsewhere({"check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("numerika check: no Numerika data base here (" + path("elsewhere") + "/)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\"numerika init\" makes one; without -C the commands use " + path("xdg/numerika/")),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace numerika::test
