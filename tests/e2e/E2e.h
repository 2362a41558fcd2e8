// What the end-to-end tests share: the programs under test, a directory of
// its own for each test, workspaces made in it, files read and written
// whole, the command a pane runs so that its end can be read, waiting for
// a condition, and the way out of nummain.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/TempDir.h"
#include "e2e/TmuxSession.h"

namespace numerika::e2e {

namespace fs = std::filesystem;

inline const std::string BinDir = NUMERIKA_BIN_DIR;        // the built programs
inline const std::string SourceDir = NUMERIKA_SOURCE_DIR;  // the tree: data/, scripts/

// The built program of that name.
std::string program(std::string_view name);

// Skips the test when tmux is missing; fails it when a named program is
// not built (the test target depends on them, so that is a broken build).
#define E2E_REQUIRE(...)                                                                             \
    if (!::numerika::e2e::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";         \
    for (const char* required_ : std::initializer_list<const char*>{__VA_ARGS__})                    \
    ASSERT_TRUE(std::filesystem::exists(::numerika::e2e::program(required_))) << required_ << " is not built"

std::string readfile(const fs::path& path);
void writefile(const fs::path& path, const std::string& bytes);

// A directory for the running test, removed with what it holds at the end.
using TestDir = test::TempDir;

// A ready workspace in dir (removing what was there), made by the real
// mkworkspace: the sample words with their indexes. True when it succeeded.
// Without lexicon mkworkspace is pointed at a SWORD directory with no
// dictionaries, so the workspace holds the sample words alone, the small
// one most screens are checked on; with it, the Strong's dictionaries too.
bool makeworkspace(const fs::path& dir, bool lexicon = false);
// A fresh workspace in dir: settings naming programdir, the shipped screen
// file and two empty data files.
void freshworkspace(const fs::path& dir, const std::string& programdir = BinDir);
// The settings file of the workspace in dir: programs in programdir, the
// data in dir.
void writesettings(const fs::path& dir, const std::string& programdir);
// Links the four programs into dir, for a test that runs them through a
// ProgramPath naming that directory.
void linkprograms(const fs::path& dir);

// The shell command for a pane: command, then "status=N" with its exit
// status (and, with modes, "tty: " and the terminal's line modes, icanon
// and echo, as it was left), and the pane stays open to be read.
std::string reporting(const std::string& command, bool modes = false);
// The built nummain, reporting.
std::string nummain();

// The terminal of a pane running reporting(..., true), after the program:
// as a shell wants it, with line editing and echo on, the normal screen,
// the cursor shown, no mouse reporting and autowrap on.
void expectrestored(const TmuxSession& pane);

// Polls condition every 20 ms for up to 5 seconds.
bool eventually(const std::function<bool()>& condition);

// Presses the keys, then waits up to timeoutms for the text; a failure
// carries the screen.
::testing::AssertionResult pressfor(const TmuxSession& pane, std::initializer_list<std::string> keys,
                                    const std::string& text, int timeoutms = 5000);

// The two searches of nummain's Search menu that take what to look for.
enum class SearchBy { Word, Value };
// From nummain's main menu: the Search menu, then the search chosen, at
// its prompt with nothing typed yet.
::testing::AssertionResult opensearch(const TmuxSession& pane, SearchBy by);
// The same, with entry typed and entered.
::testing::AssertionResult searchfor(const TmuxSession& pane, SearchBy by, const std::string& entry);

// From nummain's main menu: the Analyse screen in the current language, at
// the word's prompt.
::testing::AssertionResult openanalyse(const TmuxSession& pane);
// From the Analyse screen's question whether to save the word: not saved,
// the language bar left, back at the main menu.
::testing::AssertionResult leaveanalyse(const TmuxSession& pane);

// nummain in a pane on a ready workspace of the test's own (makeworkspace
// in dir), at its main menu; the test is skipped without tmux.
class NummainTest : public ::testing::Test {
protected:
    void SetUp() override {
        E2E_REQUIRE("mkworkspace", "nummain");
        ASSERT_TRUE(makeworkspace(dir.path()));
        pane_.emplace(nummain(), dir.path().string());
        ASSERT_TRUE(pane_->waitfor(" Main Menu ")) << pane_->text();
    }
    const TmuxSession& session() const { return *pane_; }

    const TestDir dir{"nummain_e2e"};

private:
    std::optional<TmuxSession> pane_;
};

// Answers nummain's exit question from its main menu; true when the pane
// then says "status=0".
bool exitnummain(const TmuxSession& pane);

}  // namespace numerika::e2e
