// The installed programs: "cmake --install" into a temporary prefix, then
// that numerika on a new directory (the question, a new data base, the main
// menu), its help in an empty directory (which stays empty), the default
// data base when the user declines one here, the manual page and its links,
// and the version every program gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/E2e.h"
#include "e2e/TmuxSession.h"

using namespace numerika::e2e;

namespace {

// Standard output of a shell command.
std::string output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        E2E_REQUIRE("numerika", "nummain", "numprint", "numsort");
        const std::string install = TmuxSession::quote(NUMERIKA_CMAKE) + " --install " +
                                    TmuxSession::quote(NUMERIKA_BUILD_DIR) + " --prefix " +
                                    TmuxSession::quote(prefix().string()) + " >/dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
    }
    fs::path prefix() const { return root_ / "prefix"; }
    std::string numerika() const { return TmuxSession::quote((prefix() / "bin/numerika").string()); }
    static bool empty(const fs::path& dir) { return fs::directory_iterator(dir) == fs::directory_iterator(); }

    const TestDir root_{"install_e2e"};
};

}  // namespace

TEST_F(InstallTest, InstalledFilesAndHelpThatTouchesNothing) {
    for (const char* f : {"bin/numerika", "bin/nummain", "bin/numprint", "bin/numsort", "bin/numlex",
                          "share/numerika/numerika.scr", "share/man/man1/numlex.1.gz",
                          "share/numerika/words.txt", "share/man/man1/numerika.1.gz", "share/man/man1/nummain.1.gz",
                          "share/man/man1/numprint.1.gz", "share/man/man1/numsort.1.gz",
                          "share/bash-completion/completions/numerika", "share/doc/numerika/changelog.gz",
                          "share/doc/numerika/copyright"})
        EXPECT_TRUE(fs::is_regular_file(prefix() / f)) << f;  // a link counts by what it names
    // The build tool stays in the build tree.
    EXPECT_FALSE(fs::exists(prefix() / "bin/mkworkspace"));
    fs::create_directories(root_ / "empty");
    const std::string in = "cd " + TmuxSession::quote((root_ / "empty").string()) + " && ";
    EXPECT_NE(output(in + numerika() + " --help").find("-C DIR"), std::string::npos);
    EXPECT_EQ(output(in + numerika() + " --version"), "numerika 2.0.0\n");
    for (const char* program : {"nummain", "numprint", "numsort", "numlex"})
        EXPECT_EQ(output(in + TmuxSession::quote((prefix() / "bin" / program).string()) + " --version"),
                  std::string(program) + " 2.0.0\n");
    EXPECT_EQ(std::system((in + numerika() + " --frobnicate 2>/dev/null").c_str()) >> 8, 2);
    EXPECT_TRUE(empty(root_ / "empty"));

    const std::string manpage = TmuxSession::quote((prefix() / "share/man/man1/numsort.1.gz").string());
    const std::string page = output("MANWIDTH=80 man -l " + manpage + " 2>&1");
    for (const char* section : {"SYNOPSIS", "OPTIONS", "KEYS", "TRANSLITERATION", "FILES", "numerika.lck",
                                "Numerika 2.0.0", "numerika init"})
        EXPECT_NE(page.find(section), std::string::npos) << section << "\n" << page;
    EXPECT_EQ(output("man --warnings -l " + manpage + " 2>&1 >/dev/null"), "");
}

TEST_F(InstallTest, NewDirectoryAsksThenMakesADataBaseAndTheMainMenu) {
    fs::create_directories(root_ / "words");
    const auto bin = readfile(prefix() / "bin/nummain");
    TmuxSession pane(numerika() + " -C " + TmuxSession::quote((root_ / "words").string()), root_.path().string());
    ASSERT_TRUE(pane.waitfor("Create a new one here? (Y/N)")) << pane.text();
    EXPECT_TRUE(empty(root_ / "words"));
    pane.keys({"Y"});
    ASSERT_TRUE(pane.waitfor(" Main Menu ", 10000)) << pane.text();
    EXPECT_TRUE(pane.waitfor(" 0 records in Hebrew / Greek file.")) << pane.text();
    // The settings name no program directory, so the data base may move.
    const std::string settings = readfile(root_ / "words/numerika.set");
    EXPECT_NE(settings.find("\r\n\r\n\r\n"), std::string::npos) << settings;
    // Nothing was written beside the programs.
    EXPECT_FALSE(fs::exists(prefix() / "bin/sortopts.dat"));
    EXPECT_EQ(readfile(prefix() / "bin/nummain"), bin);
}

TEST_F(InstallTest, DecliningHereOffersTheDefaultDataBase) {
    fs::create_directories(root_ / "elsewhere");
    fs::create_directories(root_ / "home");
    TmuxSession pane("HOME=" + TmuxSession::quote((root_ / "home").string()) + " XDG_DATA_HOME= " + numerika(),
                     (root_ / "elsewhere").string());
    ASSERT_TRUE(pane.waitfor("Create a new one here? (Y/N)")) << pane.text();
    pane.keys({"N"});
    ASSERT_TRUE(pane.waitfor("Use the default data base")) << pane.text();
    pane.keys({"Y"});
    // The ready sample workspace: 74 sample words and the 14196 words of the
    // dictionaries that the package list installs.
    ASSERT_TRUE(pane.waitfor(" 14270 records in Hebrew / Greek file.", 10000)) << pane.text();
    EXPECT_TRUE(fs::exists(root_ / "home/.local/share/numerika/numerika.dat"));
    EXPECT_TRUE(empty(root_ / "elsewhere"));
}
