// numerika stats: how the values of a method spread over the stored words,
// how common one value is, and a histogram of them as SVG.
#include <cstdio>

#include "cli/ExportRows.h"
#include "cli/HistogramSvg.h"
#include "cli/NamedOutput.h"
#include "cli/TextCodec.h"
#include "cli/ValueQuery.h"
#include "platform/ProgramLocation.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

constexpr std::string_view Usage =
    "numerika stats [-C DIR] [--system S] [--language L] [--tsv|--json] [VALUE|WORD]\n"
    "       numerika stats [-C DIR] [--system S] [--language L] --svg FILE [VALUE|WORD]";
constexpr std::string_view Help =
    "Without a value: the number of stored words of the language (records marked\n"
    "for deletion left out), their distinct values in one counting method, the\n"
    "smallest, median and largest value, and the 20 values most shared. With\n"
    "VALUE (or the value of WORD): how many words have it, their share, the\n"
    "expected count (the mean count of the values within a tenth of it either\n"
    "side, at least 5, none below 0) and count / expected: above 1 the value is\n"
    "more common than its neighbours.\n"
    "  -C DIR        the data base directory (default: the current one)\n"
    "  --system S    the counting method (default: the language's standard count)\n"
    "  --language L  hebrew (the default), greek or enochian; without it a WORD\n"
    "                in Greek letters is Greek\n"
    "  --tsv         tab-separated: every value with its count, or the value's line\n"
    "  --json        one JSON object\n"
    "  --svg FILE    write a histogram of the values to FILE (SVG), the band of\n"
    "                VALUE marked; - is standard output\n";

// Shared by the plain and the JSON listing. Help states the number in its own text, so both change
// together.
constexpr std::size_t MostShared = 20;

// Four significant digits, trailing zeros dropped: 0.123456 gives 0.1235, 2.0 gives 2, and 123456
// turns to 1.235e+05, which JSON still reads as a number.
std::string decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

// The number without its sign, which the plain output adds itself: 5 of 200 gives 2.5. An empty
// census has whole 0 and is answered before the division.
std::string percent(std::int64_t part, std::int64_t whole) {
    return whole == 0 ? "0" : ratiotext(100.0 * static_cast<double>(part) / static_cast<double>(whole));
}

// A whole number, or one half over it (the mean of two middle values), sign
// and all.
std::string median(const ValueCensus& c) {
    const double m = c.median();
    const auto whole = static_cast<std::int64_t>(m);
    // The cast drops the fraction, so 12.0 compares equal and prints as 12, while 7.5 becomes 7,
    // differs and goes on to "%.1f". There m itself is formatted, not whole: -0.5 would otherwise
    // lose its sign, as its whole part is 0.
    if (static_cast<double>(whole) == m) return std::to_string(whole);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", m);
    return text;
}

// path has to be UTF-8 already, as it is quoted without conversion. The object is built in one
// string and said as one line.
void sayjson(const Streams& s, const ValueQuery& q, const std::string& path, const ValueCensus& c) {
    std::string o = "{\"file\": " + jsonstring(path) + ", \"language\": \"" + languagekey(q.language) +
                    "\", \"system\": " + jsonstring(q.method->name) + ", \"records\": " + std::to_string(c.records()) +
                    ", \"distinct\": " + std::to_string(c.distinct());
    // With no records these three keys are left out, so a reader of the JSON cannot count on them;
    // records and distinct are there in either case.
    if (!c.empty())
        o += ", \"smallest\": " + std::to_string(c.smallest()) + ", \"median\": " + median(c) +
             ", \"largest\": " + std::to_string(c.largest());
    if (q.value) {
        const ValueCensus::Window w = ValueCensus::windowaround(*q.value);
        // The share is a fraction here, but a percentage in the TSV and plain output: 5 of 200
        // records is 0.025 here and 2.5 there. Without records it is set to 0 to avoid dividing by
        // zero.
        o += ", \"value\": " + std::to_string(*q.value) + ", \"count\": " + std::to_string(c.count(*q.value)) +
             ", \"share\": " + decimal(c.records() ? static_cast<double>(c.count(*q.value)) / static_cast<double>(c.records()) : 0) +
             ", \"window\": [" + std::to_string(w.from) + ", " + std::to_string(w.to) + "]" +
             ", \"expected\": " + decimal(c.expected(*q.value)) + ", \"ratio\": " + decimal(c.ratio(*q.value));
    } else {
        o += ", \"most_shared\": [";
        bool first = true;
        for (const ValueCount& v : c.mostshared(MostShared)) {
            o += std::string(first ? "" : ", ") + "{\"value\": " + std::to_string(v.value) +
                 ", \"count\": " + std::to_string(v.count) + "}";
            first = false;
        }
        o += "]";
    }
    s.say(o + "}");
}

// With a value, a header and one line; without one, the whole table of values and not just the
// most shared. File, language and method are not named in either form.
void saytsv(const Streams& s, const ValueQuery& q, const ValueCensus& c) {
    if (q.value) {
        s.say("value\tcount\trecords\tshare\texpected\tratio");
        s.say(std::to_string(*q.value) + "\t" + std::to_string(c.count(*q.value)) + "\t" + std::to_string(c.records()) +
              "\t" + percent(c.count(*q.value), c.records()) + "\t" + decimal(c.expected(*q.value)) + "\t" +
              decimal(c.ratio(*q.value)));
        return;
    }
    s.say("value\tcount");
    for (const ValueCount& v : c.table()) s.say(std::to_string(v.value) + "\t" + std::to_string(v.count));
}

void sayplain(const Streams& s, const ValueQuery& q, const std::string& path, const ValueCensus& c) {
    s.say(languagename(q.language) + " words of " + path + " in " + std::string(q.method->name) + ":");
    if (q.value) {
        const std::int64_t n = c.count(*q.value);
        // The same window is shown beside the expected count, so that the reader sees which values
        // the mean was taken over.
        const ValueCensus::Window w = ValueCensus::windowaround(*q.value);
        s.say("  value     " + std::to_string(*q.value));
        s.say("  count     " + std::to_string(n) + " of " + std::to_string(c.records()) + " words (" +
              percent(n, c.records()) + " %)");
        s.say("  expected  " + decimal(c.expected(*q.value)) + " (the mean count of the values " +
              std::to_string(w.from) + ".." + std::to_string(w.to) + ")");
        s.say("  ratio     " + ratiotext(c.ratio(*q.value)));
        return;
    }
    s.say("  records   " + std::to_string(c.records()));
    s.say("  distinct  " + std::to_string(c.distinct()));
    // An empty census has no smallest, median or largest value to ask for, so the listing ends
    // after the two zero counts.
    if (c.empty()) return;
    s.say("  smallest  " + std::to_string(c.smallest()));
    s.say("  median    " + median(c));
    s.say("  largest   " + std::to_string(c.largest()));
    s.say("  most shared:");
    for (const ValueCount& v : c.mostshared(MostShared))
        s.say("    " + std::to_string(v.value) + "\t" + std::to_string(v.count) + (v.count == 1 ? " word" : " words"));
}

}  // namespace

// Options are checked and the query counted before the settings are opened; then the data file is
// read into one sorted column, the census is made from it, and a single writer turns that census
// into SVG, JSON, TSV or plain text. A failure on the way returns before any result is written.
int statscommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done =
            parseorhelp(s, args, {{"-C", "--system", "--language", "--svg"}, {"--tsv", "--json"}}, Usage, Help, a))
        return *done;
    const auto svg = a.value("--svg");
    // The three formats exclude each other, so the order in which they are tested at the end does
    // not matter.
    if ((a.has("--tsv") && a.has("--json")) || (svg && (a.has("--tsv") || a.has("--json")))) {
        s.complain("--tsv, --json and --svg are asked one at a time");
        return ExitUsage;
    }
    int exit = ExitUsage;
    // false makes the value optional: q->value may be empty, and each writer tests it to choose
    // between one value and the whole spread.
    const auto q = parsequery(s, a, false, exit);
    if (!q) {
        if (exit == ExitUsage) s.err.write("usage: " + std::string(Usage) + "\n");
        return exit;
    }
    NamedOutput picturefile(svg);
    const auto settings = openforreading(s, a);
    if (!settings) return ExitProblems;
    // Asked as soon as the settings it needs are there, and before the data file is read, so a
    // refused FILE costs no reading.
    if (!picturefile.allowed(s, *settings)) return ExitProblems;

    ValuedFile file;
    readvalued(*settings, *q, file);
    if (!file.error.empty()) {
        s.complain(file.error);
        return ExitProblems;
    }
    std::string path = file.path;
    // A relative path is completed with the current directory, so the output names the file in
    // full. The slash is added only where it is lacking: "/home/x" and "data" give "/home/x/data",
    // and from the root "/" the result is "/data", not "//data".
    if (!path.starts_with('/')) {
        const std::string here = currentdirectory();
        path = here + (here.ends_with('/') ? "" : "/") + path;
    }
    const std::string shown = utf8ofcp437(path);
    // ofsorted relies on the column being in ascending order, as readvalued leaves it; a step that
    // reorders the values must not come between them.
    const ValueCensus c = ValueCensus::ofsorted(file.column.values);

    if (svg) {
        HistogramPicture picture;
        picture.title = "Numerika " + shown + ": " + std::string(q->method->name) + ", " + std::to_string(c.records()) +
                        " " + languagename(q->language) + " words";
        picture.xlabel = "value in " + std::string(q->method->name) + " (" +
                         std::string(methodlabel(*q->method)) + ")";
        // Passed on as an optional: without a value no band of the histogram is marked.
        picture.marked = q->value;
        // Opened only now, when the data file has been read and the census made, so the errors
        // above return without reaching this call.
        if (!picturefile.open(s)) return ExitProblems;
        OutputSink& out = picturefile.sink(s);
        if (!out.write(histogramsvg(c, picture))) {
            s.complain("cannot write " + *svg);
            return ExitProblems;
        }
        // A successful write is not enough for ExitOk; finish has to succeed as well before the
        // picture counts as written.
        if (!picturefile.finish(s)) return ExitProblems;
        return ExitOk;
    }
    if (a.has("--json")) sayjson(s, *q, shown, c);
    else if (a.has("--tsv")) saytsv(s, *q, c);
    else sayplain(s, *q, shown, c);
    return ExitOk;
}

}  // namespace numerika::cli
