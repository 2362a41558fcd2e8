// The options pairs and stats share, and their read of the data file.
#include "cli/ValueQuery.h"

#include <charconv>

#include "analysis/Transliterate.h"
#include "cli/TextCodec.h"
#include "records/DataFiles.h"

namespace numerika::cli {

// Turns the command line into a ValueQuery and then reads the data file for it. parsequery settles
// the language first, because both the method and the value of a word depend on it. readvalued
// needs a query whose method is set, since it dereferences q.method. The first reports failure by
// an empty result and exit, the second by text in out.error.
std::optional<ValueQuery> parsequery(const Streams& s, const Arguments& a, bool valueneeded, int& exit) {
    // Set before the checks so that a usage error can return at once; only a word that cannot be
    // counted changes it. It means nothing when a query is returned.
    exit = ExitUsage;
    ValueQuery q;
    if (a.operands.size() > 1 || (valueneeded && a.operands.empty())) {
        s.complain(a.operands.empty() ? "no value or word given" : "one value or word at a time");
        return std::nullopt;
    }
    if (!a.operands.empty()) q.asked = a.operands.front();
    std::optional<std::int16_t> given;
    if (!languageoption(s, a, given)) return std::nullopt;
    if (given) q.language = *given;
    else if (!q.asked.empty()) q.language = nativelanguage(q.asked).value_or(LanguageCode::Hebrew);
    q.method = &defaultmethod(q.language);
    if (const auto name = a.value("--system")) {
        q.method = findmethod(*name, q.language);
        if (!q.method) {
            s.complain("no counting method " + *name + " in " + languagename(q.language) +
                       " (numerika value --all lists them)");
            return std::nullopt;
        }
    }
    if (!q.asked.empty()) {
        std::int64_t v = 0;
        const char* end = q.asked.data() + q.asked.size();
        // The operand is a number only if from_chars uses it to the end: "26" gives 26, while
        // "26a", or a number too large for 64 bits, is counted as a word.
        if (const auto r = std::from_chars(q.asked.data(), end, v); r.ec == std::errc() && r.ptr == end) {
            q.value = v;
        } else {
            const CountedText text = counttext(q.asked, q.language);
            if (!text.ok) {
                s.complain(q.asked + ": " + text.error);
                exit = ExitProblems;
                return std::nullopt;
            }
            q.value = textvalue(*q.method, text);
        }
    }
    return q;
}

void readvalued(const Settings& settings, const ValueQuery& q, ValuedFile& out) {
    out.datafile = datafileoflanguage(q.language);
    out.path = settings.dataname(datafilename(out.datafile));
    // When the file does not open, out.column stays as it was, so test out.error before using it.
    if (const FileStatus st = out.file.open(out.path, OpenMode::ReadOnly); st != FileStatus::Ok) {
        out.error = out.path + ": " + std::string(statusmessage(st));
        return;
    }
    out.column = valuecolumn(out.file, out.datafile, q.language, *q.method);
    if (out.column.status != FileStatus::Ok)
        out.error = out.path + ": record " + std::to_string(out.column.failedrecord) + ": " +
                    std::string(statusmessage(out.column.status));
}

std::string_view methodlabel(const CountingMethod& method) {
    return method.screenlabel.empty() ? method.findlabel : method.screenlabel;
}

std::string methodtitle(const ValueQuery& q) {
    return std::string(q.method->name) + " (" + std::string(methodlabel(*q.method)) + "), " + languagename(q.language);
}

}  // namespace numerika::cli
