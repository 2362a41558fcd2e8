// numerika init: a new data base, the ready one with the sample words (and
// the dictionaries when installed) or an empty one.
#include "cli/Commands.h"
#include "lexicon/Dictionary.h"
#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "workspace/NewDataBase.h"
#include "workspace/Workspace.h"

namespace numerika::cli {

namespace {

constexpr std::string_view Usage = "numerika init [-C DIR] [--empty | --sword SWORDDIR | --no-lexicon] [DIR]";
constexpr std::string_view Help =
    "Makes a data base in DIR (default: the current directory; made when\n"
    "missing): the sample words analysed and stored with their comments, the\n"
    "Strong's Hebrew and Greek dictionaries when their packages are installed,\n"
    "and the nine indexes. A directory that holds a data base is left as it is.\n"
    "  -C DIR            go into DIR first\n"
    "  --empty           an empty data base instead\n"
    "  --sword SWORDDIR  where the dictionaries are installed for the SWORD\n"
    "                    library (default: /usr/share/sword, and without them\n"
    "                    the data base is made all the same); a SWORDDIR that\n"
    "                    is missing or holds neither dictionary makes nothing\n"
    "  --no-lexicon      the sample words without the dictionaries\n";

// Expects the absolute path that initcommand worked out. It moves the whole process into target
// and does not go back, which a relative path used later would not survive.
int makeempty(const Streams& s, const std::string& target) {
    if (!directoryexists(target) && !makedirectories(target)) {
        s.complain("cannot create " + target);
        return ExitProblems;
    }
    // Tested after the directory is made but before anything is set up in it, so a data base found
    // here ends the command with its files untouched.
    if (holdsworkspace(target + "/")) {
        s.complain(target + " already holds a data base; nothing was changed");
        return ExitProblems;
    }
    std::string why;
    // Must come before setupnewdatabase, which is told where to build through currentdirectory().
    if (!changedirectory(target, why)) {
        s.complain("cannot go into " + target + ": " + why);
        return ExitProblems;
    }
    const NewDataBase made = setupnewdatabase(shareddirectory(), currentdirectory());
    if (!made.made) {
        s.complain(made.error);
        return ExitProblems;
    }
    s.say("Empty data base " + target + ".");
    return ExitOk;
}

// Everything is built by makeworkspace; what follows only turns its report into messages and an
// exit status.
int makeready(const Streams& s, const std::string& target, const std::string& swordpath, LexiconSource source) {
    const WorkspaceReport report = makeworkspace(target, shareddirectory(), swordpath, source);
    if (!report.made) {
        s.complain(report.message);
        return ExitProblems;
    }
    // A note about the lexicon goes out as a complaint, yet the command still ends with ExitOk
    // because the data base was made.
    if (!report.lexiconnote.empty()) s.complain(report.lexiconnote);
    if (report.lexiconwords > 0)
        s.say("Lexicon: " + std::to_string(report.lexiconwords) +
              " words from " + report.lexiconfrom + " (" + std::to_string(report.lexiconleftout) +
              " entries left out; numerika import --lexicon strongs lists them).");
    s.say("Data base " + target + ": " + std::to_string(report.hebrewgreek) + " Hebrew/Greek and " +
          std::to_string(report.enochian) + " Enochian words, " + std::to_string(report.commentlines) +
          " comment lines.");
    return ExitOk;
}

}  // namespace

int initcommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    // A value here means the run is already settled and is the exit status; only an empty result
    // goes on.
    if (const auto done = parseorhelp(s, args, {{"-C", "--sword"}, {"--empty", "--no-lexicon"}}, Usage, Help, a))
        return *done;
    // An empty name has to be refused here, since target.front() below needs at least one
    // character.
    const bool blank = !a.operands.empty() && a.operands.front().empty();
    // Counts how many of the three were given: --empty with --no-lexicon makes 2 and is refused,
    // while 0 or 1 passes. When several faults meet, the message names surplus directories first,
    // then the empty name, then the options.
    const int lexiconoptions = (a.has("--empty") ? 1 : 0) + (a.value("--sword") ? 1 : 0) + (a.has("--no-lexicon") ? 1 : 0);
    if (a.operands.size() > 1 || blank || lexiconoptions > 1) {
        s.complain(a.operands.size() > 1 ? "one directory only"
                   : blank               ? "an empty directory name"
                                         : "--empty, --sword and --no-lexicon exclude each other");
        s.err.write("usage: " + std::string(Usage) + "\n");
        return ExitUsage;
    }
    // Comes before currentdirectory() is asked, so a relative DIR counts from the -C directory: -C
    // /srv with words gives /srv/words.
    if (!enterdirectory(s, a)) return ExitProblems;
    std::string target = a.operands.empty() ? std::string(".") : a.operands.front();
    if (target.front() != '/') target = currentdirectory() + target;
    target = canonicalpath(target);
    if (a.has("--empty")) return makeempty(s, target);
    const auto sword = a.value("--sword");
    // Naming a directory with --sword makes the dictionaries Required, even when it is the default
    // one; without the option they are taken only IfInstalled. The path passed on falls back to
    // SystemSwordPath, also for Skipped.
    const LexiconSource source = a.has("--no-lexicon") ? LexiconSource::Skipped
                                 : sword             ? LexiconSource::Required
                                                     : LexiconSource::IfInstalled;
    return makeready(s, target, sword.value_or(std::string(SystemSwordPath)), source);
}

}  // namespace numerika::cli
