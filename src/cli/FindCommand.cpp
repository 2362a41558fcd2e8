// numerika find: stored words by value, or by the values of a word.
#include <algorithm>
#include <charconv>
#include <set>

#include "analysis/Analyse.h"
#include "analysis/Transliterate.h"
#include "cli/Commands.h"
#include "cli/FindValues.h"
#include "cli/TextCodec.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

constexpr std::string_view Usage =
    "numerika find [-C DIR] [--system S] [--near K] [--language L] VALUE|WORD...\n"
    "       numerika find [-C DIR] [--language L] [--json] (--meaning TEXT [--part] | --word PATTERN)";
constexpr std::string_view Help =
    "Lists every stored word, in both data files, with a value equal to VALUE\n"
    "(or to one of the values of WORD) in any value system, through the value\n"
    "indexes. One tab-separated line a match: file, record, word, meaning,\n"
    "location, system, value.\n"
    "  -C DIR        the data base directory (default: the current one, or the\n"
    "                default data base when the current one holds none)\n"
    "  --system S    only one system: hebrew, hebrew-final, greek, aurum-solis,\n"
    "                base-8, greek-equivalent, hebrew-equivalent\n"
    "  --near K      values within K of it too, nearest first\n"
    "  --language L  the language of a WORD: hebrew, greek, enochian; without it\n"
    "                a word in Greek letters is Greek, any other Hebrew\n"
    "  --meaning TEXT  instead, the words whose meaning holds TEXT as whole words\n"
    "                (any case); with --part anywhere. One line a match: file,\n"
    "                record, word, meaning, location\n"
    "  --word PATTERN  instead, the words matching PATTERN (* any run, ? one)\n"
    "  --json        the matches of --meaning or --word as a JSON array\n";

std::optional<int> parsenumber(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

int findcommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done =
            parseorhelp(s, args, {{"-C", "--system", "--near", "--language", "--meaning", "--word"}, {"--part", "--json"}},
                        Usage, Help, a))
        return *done;
    if (a.value("--meaning") || a.value("--word")) return findtext(s, a);
    if (a.has("--part") || a.has("--json")) {
        s.complain("--part and --json go with --meaning or --word");
        return ExitUsage;
    }
    const CountingMethod* only = nullptr;
    if (const auto name = a.value("--system")) {
        for (const CountingMethod* m : methodsnamed(*name))
            if (m->isstored()) {
                only = m;
                break;
            }
        if (!only) {
            s.complain("unknown value system " + *name);
            return ExitUsage;
        }
    }
    int near = 0;
    if (const auto k = a.value("--near")) {
        const auto n = parsenumber(*k);
        if (!n || *n < 0 || *n > 65535) {
            s.complain("--near takes a whole number 0..65535, not " + *k);
            return ExitUsage;
        }
        near = *n;
    }
    std::optional<std::int16_t> given;
    if (const auto name = a.value("--language")) {
        given = parselanguage(*name);
        if (!given) {
            s.complain("unknown language " + *name);
            return ExitUsage;
        }
    }
    if (a.operands.empty()) {
        s.complain("no value or word given");
        s.err.write("usage: " + std::string(Usage) + "\n");
        return ExitUsage;
    }

    // The values asked for, each once, in the order given.
    std::vector<int> values;
    int status = ExitOk;
    const auto want = [&](int v) {
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    };
    for (const std::string& operand : a.operands) {
        if (const auto v = parsenumber(operand)) {
            if (*v < -32768 || *v > 32767) {
                s.complain(operand + " is outside -32768..32767");
                return ExitUsage;
            }
            want(*v);
            continue;
        }
        const std::int16_t language = given.value_or(nativelanguage(operand).value_or(LanguageCode::Hebrew));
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
    std::set<std::string> said;
    for (const int value : values) {
        const FindReport report = findvalue(*settings, value, near, only);
        for (const std::string& w : report.warnings)
            if (said.insert(w).second) s.complain(w);
        for (const std::string& e : report.errors)
            if (said.insert(e).second) s.complain(e), status = ExitProblems;
        for (const FoundWord& f : report.found) {
            const WordRecord& r = f.record;
            s.say(std::string(datafilename(f.datafile)) + "\t" + std::to_string(f.recordnumber) + "\t" +
                  utf8ofcp437(r.wordtext()) + "\t" + utf8ofcp437(r.meaningtext()) + "\t" +
                  utf8ofcp437(r.locationtext()) + "\t" + std::string(f.system->findlabel) + "\t" +
                  std::to_string(f.value));
        }
    }
    return status;
}

}  // namespace numerika::cli
