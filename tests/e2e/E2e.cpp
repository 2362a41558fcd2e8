// The end-to-end tests' shared set-up.
#include "e2e/E2e.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/Bytes.h"

namespace numerika::e2e {

std::string program(std::string_view name) { return BinDir + "/" + std::string(name); }

std::string readfile(const fs::path& path) { return test::readtext(path.string()); }

void writefile(const fs::path& path, const std::string& bytes) { test::writetext(path.string(), bytes); }

bool makeworkspace(const fs::path& dir, bool lexicon) {
    fs::remove_all(dir);
    const std::string sword = lexicon ? "" : "--no-lexicon ";
    // Without the lexicon, 2>&1 follows the redirection to /dev/null, so error messages vanish
    // too; with it they still reach the test's output.
    const std::string command = TmuxSession::quote(program("mkworkspace")) + " " + sword +
                                TmuxSession::quote(dir.string()) + " >/dev/null" + (lexicon ? "" : " 2>&1");
    // Zero means a normal exit with status 0, so a shell that cannot start also gives false.
    return std::system(command.c_str()) == 0;
}

void writesettings(const fs::path& dir, const std::string& programdir) {
    // The slash is added here, so programdir comes without one: /opt/x gives the lines A:, C:,
    // /opt/x/ and a blank one.
    writefile(dir / "numerika.set", "A:\r\nC:\r\n" + programdir + "/\r\n\r\n");
}

void freshworkspace(const fs::path& dir, const std::string& programdir) {
    // The directory must exist before writesettings, which does not create it.
    fs::create_directories(dir);
    writesettings(dir, programdir);
    fs::copy_file(fs::path(SourceDir) / "data" / "numerika.scr", dir / "numerika.scr",
                  fs::copy_options::overwrite_existing);
    writefile(dir / "numerika.dat", "");
    writefile(dir / "numcalls.dat", "");
}

void linkprograms(const fs::path& dir) {
    fs::create_directories(dir);
    // Creating a link throws if the name is taken, so dir must not hold these names yet.
    for (const char* name : {"numerika", "nummain", "numprint", "numsort"})
        fs::create_symlink(program(name), dir / name);
}

std::string reporting(const std::string& command, bool modes) {
    // $? has to be read directly after command, before another command replaces it.
    std::string line = command + "; echo status=$?";
    // tr puts each mode on a line of its own and grep -x matches whole lines, so echoe does not
    // pass for echo. The unquoted $(...) joins the matches with blanks, as in "tty: icanon echo".
    if (modes) line += "; echo tty: $(stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo)";
    return line + "; exec sleep 60";
}

std::string nummain() { return reporting(TmuxSession::quote(program("nummain"))); }

void expectrestored(const TmuxSession& pane) {
    // This wait comes first because the line is printed after the program ends, so the flags
    // queried below are those it left. The "tty: " in front keeps "-icanon" from matching.
    EXPECT_TRUE(pane.waitfor("tty: icanon echo")) << pane.text();
    EXPECT_EQ(pane.query("#{alternate_on}"), "0");
    EXPECT_EQ(pane.query("#{cursor_flag}"), "1");
    EXPECT_EQ(pane.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}"), "0000");
    EXPECT_EQ(pane.query("#{wrap_flag}"), "1");
}

bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 250 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A condition that held in the loop is asked again here, so it must stay true and bear
    // repeated calls.
    return condition();
}

bool exitnummain(const TmuxSession& pane) {
    pane.keys({"E"});
    // Y is sent only once the question shows.
    if (!pane.waitfor("Press 'Y' to confirm exit.")) return false;
    pane.keys({"Y"});
    return pane.waitfor("status=0");
}

::testing::AssertionResult pressfor(const TmuxSession& pane, std::initializer_list<std::string> keys,
                                    const std::string& text, int timeoutms) {
    pane.keys(keys);
    if (pane.waitfor(text, timeoutms)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << text << "\" on the screen:\n" << pane.text();
}

::testing::AssertionResult opensearch(const TmuxSession& pane, SearchBy by) {
    // A failed step is returned as it is, so its screen text reaches the test.
    if (auto r = pressfor(pane, {"S"}, " SEARCH THE DATA BASE "); !r) return r;
    return by == SearchBy::Word ? pressfor(pane, {"1"}, "Word to search for (max 30 chars):? ")
                                : pressfor(pane, {"2"}, "Value to search for (max 32767)? ");
}

::testing::AssertionResult searchfor(const TmuxSession& pane, SearchBy by, const std::string& entry) {
    if (auto r = opensearch(pane, by); !r) return r;
    pane.literal(entry);
    pane.keys({"Enter"});
    // Success says only that the keys were sent; the caller still has to wait for what the search
    // shows.
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult openanalyse(const TmuxSession& pane) {
    if (auto r = pressfor(pane, {"a"}, "Retain current setting"); !r) return r;
    return pressfor(pane, {"Enter"}, "Word to analyse:");
}

::testing::AssertionResult leaveanalyse(const TmuxSession& pane) {
    if (auto r = pressfor(pane, {"n"}, "Retain current setting"); !r) return r;
    // Escape leaves the same question that openanalyse answers with Enter.
    return pressfor(pane, {"Escape"}, " Main Menu ");
}

}  // namespace numerika::e2e
