// The bash completion file: it offers every option each subcommand's help
// names, so a new option cannot be left out of it, and the values of the
// options that take a fixed set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/CountingMethods.h"
#include "cli/Cli.h"
#include "platform/OutputSink.h"

namespace numerika::test {
namespace {

// Tests the completion script by running it in a real bash and comparing its replies with what the
// program says about itself. complete() starts the shell and returns the replies in order, while
// helpoptions() runs a subcommand's help inside the test process and picks the options out of its
// text. The tests set one against the other, or against iscommand(), countingmethods() and fixed
// lists.
const std::string CompletionFile = std::string(NUMERIKA_SOURCE_DIR) + "/packaging/bash-completion/numerika";

// What the completion offers for the command line words, the last being
// the word under the cursor: one reply a line.
std::vector<std::string> complete(const std::vector<std::string>& words) {
    // Single quotes keep an empty word as an array element, so the cursor can stand on a word not
    // yet typed. A word must not hold a single quote itself.
    std::string script = "source '" + CompletionFile + "'; COMP_WORDS=(";
    for (const std::string& w : words) script += "'" + w + "' ";
    // COMP_CWORD is the index of the last word: four words give 3. The list must therefore hold at
    // least one word.
    script += "); COMP_CWORD=" + std::to_string(words.size() - 1) + "; _numerika; printf '%s\\n' \"${COMPREPLY[@]}\"";
    // The script travels in the environment, so the shell that popen starts does not parse its
    // quotes a second time. The two flags keep the user's startup files from changing the result.
    const std::string command = "bash --norc --noprofile -c \"$NK_SCRIPT\"";
    ::setenv("NK_SCRIPT", script.c_str(), 1);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    std::vector<std::string> replies;
    std::istringstream lines(out);
    // printf prints one blank line even when COMPREPLY is empty; skipping blank lines makes that
    // an empty list.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) replies.push_back(line);
    return replies;
}

// The options a subcommand's --help names in its usage line and its option lines.
std::set<std::string> helpoptions(const std::string& command) {
    MemorySink out, err;
    const std::vector<std::string> args{command, "--help"};
    EXPECT_EQ(runcli(args, out, err), 0) << command;
    std::set<std::string> options{"--help"};
    std::istringstream lines(out.bytes());
    // An option counts only at the line start or after a blank, [ or |, so the hyphen inside a
    // name such as hebrew-final starts none. Group 2 leaves that leading character out: "[-C DIR]"
    // gives "-C".
    const std::regex option(R"((^|[\s\[|])(--?[A-Za-z][-A-Za-z]*))");
    for (std::string line; std::getline(lines, line);) {
        // Options mentioned in running prose are passed over.
        if (!line.starts_with("usage:") && !std::regex_search(line, std::regex(R"(^\s+-)"))) continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
            options.insert((*it)[2]);
    }
    return options;
}

TEST(Completion, OffersEveryCommandAndEveryOptionItsHelpNames) {
    const std::vector<std::string> offered = complete({"numerika", ""});
    int commands = 0;
    for (const char* c : {"value", "find", "export", "import", "check", "init", "pairs", "stats"}) {
        if (!iscommand(c)) continue;
        ++commands;
        EXPECT_NE(std::find(offered.begin(), offered.end(), c), offered.end()) << c;
        const std::vector<std::string> options = complete({"numerika", c, "-"});
        const std::set<std::string> have(options.begin(), options.end());
        // The check goes one way: the completion may offer more than the help names.
        for (const std::string& o : helpoptions(c)) EXPECT_TRUE(have.contains(o)) << c << " " << o;
    }
    // Without this floor the test would pass even if iscommand() turned down every name and the
    // loop checked nothing.
    EXPECT_GE(commands, 6);
}

// numerika --help, the first place a user looks, names every subcommand.
TEST(Completion, TheProgramsHelpNamesEverySubcommand) {
    const std::string command = "'" + std::string(NUMERIKA_BIN_DIR) + "/numerika' --help";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string help;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) help.append(buffer.data(), n);
    const std::regex list(R"(numerika \[-C DIR\] ([a-z|]+) \.\.\.)");
    std::smatch m;
    // An assertion that stops the test, since m[1] holds nothing useful without a match.
    ASSERT_TRUE(std::regex_search(help, m, list)) << help;
    std::set<std::string> named;
    std::istringstream names(m[1].str());
    for (std::string n; std::getline(names, n, '|');) named.insert(n);
    const std::set<std::string> all{"value", "find", "export", "import", "check", "init", "pairs", "stats"};
    // Equality catches a subcommand missing from the help as well as one missing from this list.
    EXPECT_EQ(named, all);
    for (const std::string& c : named) EXPECT_TRUE(iscommand(c)) << c;
}

TEST(Completion, ValuesOfTheOptionsThatTakeAFixedSet) {
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> replies;
    } cases[] = {
        {{"numerika", "fi"}, {"find"}},
        {{"numerika", "-C", "/tmp", "ex"}, {"export"}},  // -C's value is no command
        {{"numerika", "find", "--system", "hebrew-"}, {"hebrew-final", "hebrew-equivalent"}},
        {{"numerika", "find", "--system", "al"}, {"albam", "all"}},
        {{"numerika", "export", "--systems", "kolel,at"}, {"kolel,atbash", "kolel,atbach"}},
        {{"numerika", "value", "--system", "greek,au"}, {"greek,aurum-solis"}},
        {{"numerika", "value", "--language=gr"}, {"--language=greek"}},
        {{"numerika", "value", "--language", "=", "en"}, {"enochian"}},
        {{"numerika", "export", "--format", ""}, {"csv", "json"}},
        {{"numerika", "import", "--lexicon", "strongs-g"}, {"strongs-greek"}},
        {{"numerika", "-"}, {"-C", "--help", "--version"}},
    };
    // Vectors are compared, so the order of the replies counts too. In a comma list the reply
    // repeats the finished part, "kolel," before "atbash", because bash replaces the whole word.
    for (const auto& c : cases) EXPECT_EQ(complete(c.words), c.replies) << c.words.back();
}

// The method names offered are those of the counting methods, each once.
TEST(Completion, EveryCountingMethodByNameAndAlias) {
    std::set<std::string> names;
    for (const CountingMethod& m : countingmethods()) {
        names.insert(std::string(m.name));
        if (!m.alias.empty()) names.insert(std::string(m.alias));
    }
    const std::vector<std::string> offered = complete({"numerika", "value", "--system", ""});
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), names);
    // The sets above hide repeats; a name offered twice shows only in this count.
    EXPECT_EQ(offered.size(), names.size());
}

}  // namespace
}  // namespace numerika::test
