// numerika pairs: two stored words whose values add up to a number.
#include <algorithm>
#include <charconv>

#include "cli/ExportRows.h"
#include "cli/Pairs.h"
#include "cli/TextCodec.h"
#include "cli/ValueQuery.h"

namespace numerika::cli {

namespace {

// Usage, Help and the two option lists handed to parseorhelp name the same options, so an option
// added or renamed changes in all three places.
constexpr std::string_view Usage =
    "numerika pairs [-C DIR] [--system S] [--language L] [--limit N] [--with WORD2] [--tsv|--json] VALUE|WORD";
constexpr std::string_view Help =
    "Lists every pair of two different stored words (records marked for deletion\n"
    "left out) whose values in one counting method add up to VALUE, or to the\n"
    "value of WORD, by the first word's value, then its record.\n"
    "  -C DIR        the data base directory (default: the current one)\n"
    "  --system S    the counting method (default: the language's standard count;\n"
    "                numerika value --all lists them)\n"
    "  --language L  hebrew (the default), greek or enochian; without it a WORD\n"
    "                in Greek letters is Greek\n"
    "  --limit N     at most N pairs (default 50, 0 for all); the number of all\n"
    "                of them goes to standard error when some are left out\n"
    "  --with WORD2  only the pairs that hold the stored word WORD2: what\n"
    "                completes it to VALUE\n"
    "  --tsv         tab-separated lines after a header line\n"
    "  --json        a JSON array, an object a pair\n";

// One word of a pair, read again from the data file for its text.
struct Shown {
    std::int64_t record = 0;
    // Copied from the value column beside the record number, not counted again from word.
    std::int64_t value = 0;
    WordRecord word;
};

// The text fields are turned from code page 437 into UTF-8 first and quoted second, so jsonstring
// gets UTF-8. The file name depends on datafile alone and is the same for both words of a pair.
std::string jsonword(int datafile, const Shown& w) {
    const WordRecord& r = w.word;
    return "{\"file\": " + jsonstring(datafilename(datafile)) + ", \"record\": " + std::to_string(w.record) +
           ", \"word\": " + jsonstring(utf8ofcp437(r.wordtext())) +
           ", \"meaning\": " + jsonstring(utf8ofcp437(r.meaningtext())) +
           ", \"location\": " + jsonstring(utf8ofcp437(r.locationtext())) + ", \"value\": " + std::to_string(w.value) +
           "}";
}

// Six fields without a line end, so that two calls joined by a tab fill the twelve columns of the
// header. A tab byte in a stored text cannot split the line: utf8ofcp437 writes code 9 as its
// glyph.
std::string tsvword(int datafile, const Shown& w) {
    const WordRecord& r = w.word;
    return std::string(datafilename(datafile)) + "\t" + std::to_string(w.record) + "\t" +
           utf8ofcp437(r.wordtext()) + "\t" + utf8ofcp437(r.meaningtext()) + "\t" + utf8ofcp437(r.locationtext()) +
           "\t" + std::to_string(w.value);
}

// A word AB of value 3 with the meaning father gives "AB 3 (father)"; with an empty meaning the
// brackets go too and "AB 3" is left.
std::string plainword(const Shown& w) {
    std::string s = utf8ofcp437(w.word.wordtext()) + " " + std::to_string(w.value);
    if (!w.word.meaningtext().empty()) s += " (" + utf8ofcp437(w.word.meaningtext()) + ")";
    return s;
}

}  // namespace

// Arguments are checked first, then the query and WORD2 are counted, and the data file is opened
// after that, so a mistyped call ends before any record is read. Wrong usage gives ExitUsage, a
// WORD2 that cannot be counted or found and a data file that cannot be read give ExitProblems. A
// search that finds no pair is still ExitOk.
int pairscommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done = parseorhelp(s, args, {{"-C", "--system", "--language", "--limit", "--with"}, {"--tsv", "--json"}},
                                      Usage, Help, a))
        return *done;
    if (a.has("--tsv") && a.has("--json")) {
        s.complain("--tsv and --json are asked one at a time");
        return ExitUsage;
    }
    std::size_t limit = 50;
    if (const auto text = a.value("--limit")) {
        const char* end = text->data() + text->size();
        // The whole text has to be the number: "12x" stops before end, while "", "-5" and a number
        // too large for size_t set r.ec. 0 passes and goes on to findpairs as no limit.
        if (const auto r = std::from_chars(text->data(), end, limit); r.ec != std::errc() || r.ptr != end) {
            s.complain("--limit takes a whole number (0 for all), not " + *text);
            return ExitUsage;
        }
    }
    int exit = ExitUsage;
    // true asks for a VALUE or WORD, which is why q->value is used below without a test. The usage
    // line follows only when exit says the call itself was wrong.
    const auto q = parsequery(s, a, true, exit);
    if (!q) {
        if (exit == ExitUsage) s.err.write("usage: " + std::string(Usage) + "\n");
        return exit;
    }
    std::string with;
    std::int64_t withvalue = 0;
    if (const auto word = a.value("--with")) {
        const CountedText text = counttext(*word, q->language);
        if (!text.ok) {
            s.complain(*word + ": " + text.error);
            return ExitProblems;
        }
        // Kept as code page 437 bytes, the form r.wordtext() is compared in; messages convert it
        // back to UTF-8.
        with = text.transliteration;
        withvalue = textvalue(*q->method, text);
    }

    const auto settings = openforreading(s, a);
    if (!settings) return ExitProblems;
    ValuedFile file;
    readvalued(*settings, *q, file);
    if (!file.error.empty()) {
        s.complain(file.error);
        return ExitProblems;
    }
    const ValueColumn& column = file.column;
    WordRecord r;
    std::vector<std::size_t> holding;
    if (a.value("--with")) {
        // A stored WORD2 has the value it counts to: only the words of that
        // value are read again to find it.
        const auto [from, to] = std::equal_range(column.values.begin(), column.values.end(), withvalue);
        for (auto at = from; at != to; ++at) {
            // values and records run in parallel: position i in one belongs to position i in the
            // other. holding keeps these positions, not record numbers, and takes every record
            // that stores the word.
            const auto i = static_cast<std::size_t>(at - column.values.begin());
            if (usable(file.file.read(column.records[i], r)) && r.wordtext() == with) holding.push_back(i);
        }
        // This return must stay ahead of findpairs: an empty holding is also what a call without
        // --with passes, so the two could not be told apart there.
        if (holding.empty()) {
            s.complain(utf8ofcp437(with) + " is not a stored " + languagename(q->language) + " word of " + file.path);
            return ExitProblems;
        }
    }
    const PairList found = findpairs(column.values, *q->value, limit, holding);
    const auto shown = [&](std::size_t i) {
        Shown w{column.records[i], column.values[i], {}};
        file.file.read(w.record, w.word);
        return w;
    };

    const bool json = a.has("--json"), tsv = a.has("--tsv");
    if (json) s.out.write("[");
    if (tsv)
        s.say("file\trecord\tword\tmeaning\tlocation\tvalue\tfile2\trecord2\tword2\tmeaning2\tlocation2\tvalue2");
    bool first = true;
    const int d = file.datafile;
    for (const WordPair& p : found.pairs) {
        const Shown x = shown(p.first), y = shown(p.second);
        if (json)
            s.out.write(std::string(first ? "\n" : ",\n") + "{\"first\": " + jsonword(d, x) +
                        ", \"second\": " + jsonword(d, y) + "}");
        else if (tsv)
            s.say(tsvword(d, x) + "\t" + tsvword(d, y));
        else
            s.say(plainword(x) + " + " + plainword(y));
        first = false;
    }
    // Each object writes the separator before itself, so the end depends on whether one was
    // written: without pairs the output is "[]", otherwise the bracket gets its own line.
    if (json) s.out.write(first ? "]\n" : "\n]\n");
    // total counts the pairs beyond the limit too: with 120 found and the default limit, the note
    // says 120 in all, the first 50 listed. It goes to standard error and leaves the TSV or JSON
    // output whole.
    if (found.total > static_cast<std::int64_t>(found.pairs.size()))
        s.complain(std::to_string(found.total) + " pairs in all, the first " + std::to_string(found.pairs.size()) +
                   " listed (--limit 0 lists all)");
    return ExitOk;
}

}  // namespace numerika::cli
