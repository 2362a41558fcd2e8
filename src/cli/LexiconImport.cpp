// numerika import --lexicon: the dictionaries read and stored in one step,
// with what each one gave and the entries it left out.
#include "cli/Commands.h"
#include "lexicon/TeiEntry.h"
#include "platform/WriterLock.h"
#include "workspace/ImportWords.h"
#include "workspace/ImportLexicon.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

// Skips the leading letter: "G3203" is passed on as "3203". The location must not be empty, since
// substr(1) would throw.
int numberof(const std::string& location) { return entrynumber(std::string_view(location).substr(1)); }

// The left-out entries, a run of consecutive numbers with one reason on a
// line of its own ("G3203-G3302 (100 entries): no lemma").
void listleftout(const Streams& s, const std::vector<LeftOut>& leftout) {
    // The step is i = j at the end of the body; j is at least i + 1, so the loop always advances.
    for (std::size_t i = 0; i < leftout.size();) {
        std::size_t j = i + 1;
        // Each entry is compared with the one just before it, so the run relies on the order of
        // the list: the same numbers out of sequence would come out as separate lines.
        while (j < leftout.size() && leftout[j].reason == leftout[i].reason &&
               numberof(leftout[j].location) == numberof(leftout[j - 1].location) + 1)
            ++j;
        std::string line = "  " + leftout[i].location;
        // An entry on its own is shown by its location alone. For G3203 to G3302 the count j - i
        // is 100, both ends included.
        if (j - i > 1) line += "-" + leftout[j - 1].location + " (" + std::to_string(j - i) + " entries)";
        s.say(line + ": " + leftout[i].reason);
        i = j;
    }
}

}  // namespace

int lexiconimport(const Streams& s, const Arguments& a, std::string_view usage) {
    const std::string name = *a.value("--lexicon");
    const auto which = dictionariesnamed(name);
    if (!which) {
        s.complain("--lexicon takes strongs-hebrew, strongs-greek or strongs, not " + name);
        return ExitUsage;
    }
    if (!a.operands.empty() || a.value("--format") || a.has("--skip-existing")) {
        s.complain("--lexicon takes no input file, --format or --skip-existing");
        s.err.write("usage: " + std::string(usage) + "\n");
        return ExitUsage;
    }
    const auto settings = opendatabase(s, a);
    if (!settings) return ExitProblems;
    // Reading a dictionary takes a while: a data base held elsewhere is
    // said before any of it is read.
    if (const WriterLock lock = WriterLock::acquire(settings->datapath); !lock.held()) {
        s.complain(lockrefusal(lock.state()) + " Nothing was read or written.");
        return ExitProblems;
    }

    const bool refresh = a.has("--refresh");
    const std::string swordpath(SystemSwordPath);
    const LexiconImport result = refresh ? refreshlexicon(settings->datapath, *which, swordpath, replacedcsv)
                                         : importlexicon(settings->datapath, *which, swordpath);
    for (const DictionaryReport& r : result.read) {
        s.say(std::string(r.dictionary->module) + ": " + std::to_string(r.entries) + " entries, " +
              std::to_string(r.words) + " words, " + std::to_string(r.leftout.size()) + " left out" +
              (r.leftout.empty() ? "." : ":"));
        listleftout(s, r.leftout);
    }
    for (const std::string& refusal : result.stored.refusals) s.err.write(refusal + "\n");
    for (const std::string& damaged : result.damaged) s.complain(damaged + "; nothing of it was stored.");
    // A refresh stored but not switched over still names its saved texts.
    if (!result.ok && refresh && !result.refreshed.savedname.empty()) return refreshreport(s, result.refreshed);
    if (!result.ok) {
        s.complain(result.error);
        if (!result.missing.empty())
            s.err.write("Install the Debian packages sword-dict-strongs-hebrew and sword-dict-strongs-greek.\n");
        return ExitProblems;
    }
    if (refresh) {
        const int status = refreshreport(s, result.refreshed);
        return result.damaged.empty() ? status : ExitProblems;
    }
    if (!result.counted) {
        s.say(result.counterror.empty()
                  ? "The KJV with Strong's numbers is not installed, so the comments do not say how often each word "
                    "occurs: install the Debian package sword-text-kjv to add the counts to the words imported (or refreshed) after it."
                  : "The occurrences were not counted: " + result.counterror + ".");
    }
    s.say(std::to_string(result.stored.added[0]) + " words added to " + std::string(datafilename(1)) + "; " +
          std::to_string(result.stored.skipped) + " already stored under their number, left out.");
    return result.damaged.empty() ? ExitOk : ExitProblems;
}

}  // namespace numerika::cli
