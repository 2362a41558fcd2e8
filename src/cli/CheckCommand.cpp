// numerika check: what is wrong with the data base, one problem a line.
#include "cli/Commands.h"
#include "cli/DataBaseCheck.h"

namespace numerika::cli {

namespace {

// parseorhelp puts "usage: " before this and a newline after it, so it holds neither.
constexpr std::string_view Usage = "numerika check [-C DIR] [--repair]";
// Written out as it stands, so it must bring its own line ends, the last one included.
constexpr std::string_view Help =
    "Checks the whole data base and prints what is wrong, one problem a line:\n"
    "partial records, language codes, values that differ from the word's,\n"
    "comment pointers, every standard index against a fresh rebuild, every\n"
    "special index, and a pack that was cut off. Comment lines that belong to\n"
    "no word are counted. Exit status 0 when nothing is wrong, 1 otherwise.\n"
    "  -C DIR    the data base directory (default: the current one, or the\n"
    "            default data base when the current one holds none)\n"
    "  --repair  finish a cut-off pack, recompute wrong values and rebuild the\n"
    "            indexes that differ; never deletes a record or a comment line\n";

// Lines without an owner are printed apart from the problems, since they are a count and not an
// entry in report.problems.
void print(const Streams& s, const CheckReport& report) {
    for (const std::string& p : report.problems) s.say(p);
    if (report.orphanlines > 0)
        s.say("comment.dat: " + std::to_string(report.orphanlines) +
              (report.orphanlines == 1 ? " line belongs" : " lines belong") +
              " to no word (a comment pack removes them).");
}

}  // namespace

// Checks, repairs when asked to, then checks again, so that the exit status tells the state of the
// files after the repair.
int checkcommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done = parseorhelp(s, args, {{"-C"}, {"--repair"}}, Usage, Help, a)) return *done;
    if (!a.operands.empty()) {
        s.complain("unexpected " + a.operands.front());
        return ExitUsage;
    }
    // openforreading would first finish a pack that was cut off, and the check could then no
    // longer report it; opendatabase leaves the files as they are.
    const auto settings = opendatabase(s, a);
    if (!settings) return ExitProblems;
    const CheckReport before = checkdatabase(*settings);
    print(s, before);
    // A data base without problems needs no repair, so --repair takes no writer lock then and
    // exits with 0 like a plain check.
    if (!a.has("--repair") || before.clean()) {
        if (before.clean()) s.say("No problems found.");
        return before.clean() ? ExitOk : ExitProblems;
    }
    const RepairReport repair = repairdatabase(*settings);
    // The steps done are printed before the error, because a repair that stops halfway has already
    // changed files.
    for (const std::string& line : repair.done) s.say("Repaired: " + line);
    if (!repair.error.empty()) {
        s.complain(repair.error);
        return ExitProblems;
    }
    // The files are read afresh, as the repair leaves some problems alone, such as wrong language
    // codes and comment pointers.
    const CheckReport after = checkdatabase(*settings);
    if (after.clean()) {
        s.say("No problems left.");
        return ExitOk;
    }
    s.say("Left as they are:");
    print(s, after);
    return ExitProblems;
}

}  // namespace numerika::cli
