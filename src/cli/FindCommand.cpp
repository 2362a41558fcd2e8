// numerika find: stored words by value, or by the values of a word.
#include <algorithm>
#include <charconv>
#include <set>

#include "analysis/Analyse.h"
#include "analysis/Transliterate.h"
#include "cli/Commands.h"
#include "cli/FindMethods.h"
#include "cli/FindValues.h"
#include "cli/FoundLines.h"
#include "cli/TextCodec.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

// Turns the operands of a find into one list of wanted values and prints the stored words that
// carry them. A search by text is handed to findtext before the value options are looked at.
// Otherwise searchnamed picks the methods, and its indexed flag chooses the path: ValueFinder goes
// through the value indexes when all the methods are stored, findinmethods reads the data files
// when one is not. That flag must be settled before the operands are read, because it also sets
// the range of a number and how a word is counted.
constexpr std::string_view Usage =
    "numerika find [-C DIR] [--system S|all] [--near K] [--language L] [--json] VALUE|WORD...\n"
    "       numerika find [-C DIR] [--language L] [--json] (--meaning TEXT [--part] | --word PATTERN)";
constexpr std::string_view Help =
    "Lists every stored word, in both data files, with a value equal to VALUE\n"
    "(or to one of the values of WORD) in any value system the data files\n"
    "store, through the value indexes. One tab-separated line a match: file,\n"
    "record, word, meaning, location, system, value.\n"
    "  -C DIR        the data base directory (default: the current one, or the\n"
    "                default data base when the current one holds none)\n"
    "  --system S    only one system: a stored one (hebrew, hebrew-final, greek,\n"
    "                aurum-solis, base-8, greek-equivalent, hebrew-equivalent)\n"
    "                through its index, or any counting method (atbash, ordinal,\n"
    "                ...; numerika(1) lists them) by one pass over the data files;\n"
    "                all: every method of each word's language. A WORD stands\n"
    "                for its values in the methods asked\n"
    "  --near K      values within K of it too, nearest first\n"
    "  --language L  the language of a WORD: hebrew, greek, enochian; without it\n"
    "                a word in Greek letters is Greek, any other Hebrew (or the\n"
    "                language of the one method asked)\n"
    "  --meaning TEXT  instead, the words whose meaning holds TEXT as whole words\n"
    "                (any case); with --part anywhere. One line a match: file,\n"
    "                record, word, meaning, location\n"
    "  --word PATTERN  instead, the words matching PATTERN (* any run, ? one;\n"
    "                Hebrew and Greek letters as typed)\n"
    "  --json        the matches as one JSON array, an object a match, named as\n"
    "                the columns of the lines\n";

// The whole text must be a number: from_chars stops at the first character it cannot use, and the
// check of end then refuses "12a". "+5", an empty text and a number beyond 64 bits give nullopt
// too. An operand refused here is taken as a word by findcommand.
std::optional<std::int64_t> parsenumber(std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// The methods a find searches: the stored systems (none named), those of a
// name, or every one.
struct Search {
    std::vector<const CountingMethod*> methods;
    bool indexed = true;  // all of them stored, so searched through their indexes
};

// nullopt means a name that matches no method; findcommand relies on this when it takes
// methods.front(). Without a name, indexed keeps its default of true, as the list then holds
// stored methods alone.
std::optional<Search> searchnamed(const std::optional<std::string>& name) {
    Search search;
    if (!name) {
        const MethodList stored = storedmethods();
        search.methods.assign(stored.begin(), stored.end());
        return search;
    }
    if (*name == "all") {
        for (const CountingMethod& m : countingmethods()) search.methods.push_back(&m);
    } else {
        search.methods = methodsnamed(*name);
    }
    if (search.methods.empty()) return std::nullopt;
    // One method that is not stored sends the whole search through the data files, its stored
    // companions included, since no index holds that method's values.
    search.indexed = std::all_of(search.methods.begin(), search.methods.end(),
                                 [](const CountingMethod* m) { return m->isstored(); });
    return search;
}

// The values a word stands for: its values in the methods searched that
// its language has (its stored values when there are none), those not 0,
// or 0 alone when all are.
std::vector<std::int64_t> wordvalues(const CountedText& text, const std::vector<const CountingMethod*>& methods) {
    std::vector<const CountingMethod*> own;
    for (const CountingMethod* m : methods)
        if (m->language == text.language) own.push_back(m);
    // A Greek word asked with a Hebrew method has no value there, so the stored methods of Greek
    // supply the numbers to look for.
    if (own.empty()) {
        const MethodList stored = storedmethodsof(text.language);
        own.assign(stored.begin(), stored.end());
    }
    std::vector<std::int64_t> values;
    for (const std::int64_t v : methodvalues(own, text))
        if (v != 0) values.push_back(v);
    // Values of 26 and 0 give 26 alone, while 0 and 0 give a single 0, so the list is never empty
    // and the word is still searched for.
    if (values.empty()) values.push_back(0);
    return values;
}

}  // namespace

int findcommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done =
            parseorhelp(s, args, {{"-C", "--system", "--near", "--language", "--meaning", "--word"}, {"--part", "--json"}},
                        Usage, Help, a))
        return *done;
    // Must come before the check of --part, which would otherwise refuse --meaning TEXT --part.
    if (a.value("--meaning") || a.value("--word")) return findtext(s, a);
    if (a.has("--part")) {
        s.complain("--part goes with --meaning");
        return ExitUsage;
    }
    const auto search = searchnamed(a.value("--system"));
    if (!search) {
        s.complain("unknown value system " + *a.value("--system") + " (numerika(1) lists the counting methods)");
        return ExitUsage;
    }
    int near = 0;
    if (const auto k = a.value("--near")) {
        const auto n = parsenumber(*k);
        // Checked before the cast to int. 65535 is the whole span from -32768 to 32767, so a
        // larger distance could reach nothing more in an index.
        if (!n || *n < 0 || *n > 65535) {
            s.complain("--near takes a whole number 0..65535, not " + *k);
            return ExitUsage;
        }
        near = static_cast<int>(*n);
    }
    std::optional<std::int16_t> given;
    if (!languageoption(s, a, given)) return ExitUsage;
    if (a.operands.empty()) {
        s.complain("no value or word given");
        s.err.write("usage: " + std::string(Usage) + "\n");
        return ExitUsage;
    }
    // A word in Latin letters is counted in the language of the methods
    // asked when they all have one.
    std::optional<std::int16_t> methodslanguage = search->methods.front()->language;
    for (const CountingMethod* m : search->methods)
        if (m->language != *methodslanguage) methodslanguage.reset();

    // The values asked for, each once, in the order given.
    std::vector<std::int64_t> values;
    int status = ExitOk;
    // The order is kept because it is the order of the output: findinmethods sorts its matches by
    // the place of the value asked, and the index path searches the values one after another.
    const auto want = [&](std::int64_t v) {
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    };
    for (const std::string& operand : a.operands) {
        if (const auto v = parsenumber(operand)) {
            // An index holds 16-bit values; a counted method any.
            if (search->indexed && (*v < -32768 || *v > 32767)) {
                // A number out of range ends the command before the data files are opened, whereas
                // a word that cannot be counted is reported and the other operands are still
                // searched.
                s.complain(operand + " is outside -32768..32767");
                return ExitUsage;
            }
            want(*v);
            continue;
        }
        if (!search->indexed) {
            // The option wins, then the script of the letters, then the language the methods
            // share. A word in Greek letters is thus counted as Greek even when a Hebrew method is
            // asked.
            std::optional<std::int16_t> language = given;
            if (!language) language = nativelanguage(operand);
            if (!language) language = methodslanguage;
            const CountedText text = counttext(operand, language);
            if (!text.ok) {
                s.complain(operand + ": " + text.error);
                status = ExitProblems;
                continue;
            }
            for (const std::int64_t v : wordvalues(text, search->methods)) want(v);
            continue;
        }
        const std::int16_t language = given.value_or(nativelanguage(operand).value_or(LanguageCode::Hebrew));
        // From here to the end of the loop body this name hides the language option of the same
        // name, so language has to be worked out on the line before.
        const GivenWord given = analysegiven(operand, language);
        if (!given.error.empty()) {
            s.complain(operand + ": " + given.error);
            status = ExitProblems;
            continue;
        }
        const WordRecord& r = given.record;
        bool any = false;  // a Hebrew value2 of 0 means "as the normal total"
        for (const CountingMethod* m : storedmethodsof(r.language))
            if (const std::int16_t v = storedvalue(*m, r); v != 0) want(v), any = true;
        if (!any) want(0);
    }

    const auto settings = openforreading(s, a);
    if (!settings) return ExitProblems;
    FoundLines lines(s, a.has("--json"));
    if (!search->indexed) {
        // All the values go in one call, because each call reads the data files again from the
        // start.
        const MethodFindReport report = findinmethods(*settings, search->methods, values, near);
        for (const std::string& e : report.errors) s.complain(e), status = ExitProblems;
        // f.record is a place in report.records, not a record number: a record matched by several
        // methods or values is held there once.
        for (const MethodMatch& f : report.found)
            lines.add(f.datafile, f.recordnumber, report.records[f.record], FoundValue{f.method->findlabel, f.value});
        lines.finish();
        return status;
    }
    // Null stands for the stored systems together, and ValueFinder then searches all their
    // indexes.
    const CountingMethod* only = search->methods.size() == 1 && a.value("--system") ? search->methods.front() : nullptr;
    // The finder keeps the state of its files from one value to the next and repeats it in each
    // report: without this set, five values against one outdated index would print the same
    // warning five times.
    std::set<std::string> said;
    // Made once for all the values, so that files are opened once; the number of values tells it
    // whether reading them whole is worth it.
    ValueFinder finder(*settings, only, values.size());
    for (const std::int64_t value : values) {
        // The cast loses nothing: on this path numbers were held to 16 bits above, and a word's
        // values come from 16-bit fields.
        const FindReport report = finder.find(static_cast<int>(value), near);
        for (const std::string& w : report.warnings)
            if (said.insert(w).second) s.complain(w);
        // An error changes the exit status, a warning does not.
        for (const std::string& e : report.errors)
            if (said.insert(e).second) s.complain(e), status = ExitProblems;
        // A word can be listed under more than one value: with 10 and 12 asked and --near 2, a
        // word of 11 lies in both 8..12 and 10..14.
        for (const FoundWord& f : report.found)
            lines.add(f.datafile, f.recordnumber, f.record, FoundValue{f.system->findlabel, f.value});
    }
    lines.finish();
    return status;
}

}  // namespace numerika::cli
