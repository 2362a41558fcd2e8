// numerika export: every record as CSV or JSON, to standard output or to
// what the user names: a file replaced only when the export is complete,
// or a device or pipe written as it is.
#include <algorithm>
#include <array>

#include "analysis/CountingMethods.h"

#include "cli/Commands.h"
#include "cli/ExportRows.h"
#include "cli/NamedOutput.h"

namespace numerika::cli {

namespace {

constexpr std::string_view Usage =
    "numerika export [-C DIR] [--file hebrew-greek|enochian|all] [--format csv|json] [--systems S[,S...]]\n"
    "                [--include-deleted] [-o FILE]";
constexpr std::string_view Help =
    "Writes every record with its file, record number, language, word, meaning,\n"
    "location, the four values and its comment lines (joined by line breaks).\n"
    "  -C DIR             the data base directory (default: the current one, or the\n"
    "                     default data base when the current one holds none)\n"
    "  --file F           hebrew-greek (numerika.dat), enochian (numcalls.dat) or all\n"
    "  --format F         csv (RFC 4180 with a header row; the default) or json\n"
    "  --systems S,...    a column more for each counting method named (numerika(1)\n"
    "                     lists them), headed by its name: the word's value in the\n"
    "                     method of that name of its language, empty (null in\n"
    "                     JSON) when its language has none\n"
    "  --include-deleted  also the records marked for deletion\n"
    "  -o FILE            write to FILE (an ordinary file is replaced when the export\n"
    "                     is complete, keeping its owner, mode and links; a device\n"
    "                     or pipe is written as it is; - is standard output)\n";

}  // namespace

// Options are checked in full before the data base or the output is touched, so a usage mistake
// returns ExitUsage with nothing opened. From openforreading on, a failure returns ExitProblems.
int exportcommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    // The first list names the options that take a value, the second the plain flags. A result
    // here is the exit code of a call already dealt with; otherwise a is filled and the command
    // goes on.
    if (const auto done =
            parseorhelp(s, args, {{"-C", "--file", "--format", "--systems", "-o"}, {"--include-deleted"}}, Usage, Help, a))
        return *done;
    if (!a.operands.empty()) {
        s.complain("unexpected " + a.operands.front());
        return ExitUsage;
    }
    // Data file numbers, exported in this order: enochian leaves {2}, while all, like no --file,
    // keeps {1, 2}.
    std::vector<int> files{1, 2};
    if (const auto f = a.value("--file")) {
        if (*f == "hebrew-greek") files = {1};
        else if (*f == "enochian") files = {2};
        else if (*f != "all") {
            s.complain("--file takes hebrew-greek, enochian or all, not " + *f);
            return ExitUsage;
        }
    }
    ExportFormat format = ExportFormat::Csv;
    if (const auto f = a.value("--format")) {
        if (*f == "json") format = ExportFormat::Json;
        else if (*f != "csv") {
            s.complain("--format takes csv or json, not " + *f);
            return ExitUsage;
        }
    }
    // Stays empty without --systems, and the rows then end after the comment column.
    std::vector<std::string> methods;
    if (const auto list = a.value("--systems")) {
        auto named = methodnames(s, "--systems", *list);
        if (!named) return ExitUsage;
        methods = std::move(*named);
    }
    NamedOutput output(a.value("-o"));
    const auto settings = openforreading(s, a);
    if (!settings) return ExitProblems;
    // The order matters: allowed needs the settings, and a name it refuses is never opened.
    if (!output.allowed(s, *settings) || !output.open(s)) return ExitProblems;
    const ExportReport report =
        exportrecords(*settings, files, format, a.has("--include-deleted"), output.sink(s), methods);
    // Warnings, such as a partial record, are shown even when the export then fails, and alone
    // they leave the exit code at ExitOk.
    for (const std::string& w : report.warnings) s.complain(w);
    if (!report.ok) {
        // The error is empty when the sink refused bytes, since the row writer reports only false.
        s.complain(report.error.empty() ? "the output could not be written" : report.error);
        return ExitProblems;
    }
    // Reached only after a complete export. A read error in the second data file can come after
    // rows of the first have gone to the sink, so finishing earlier could pass off a cut-off
    // export as whole.
    if (!output.finish(s)) return ExitProblems;
    return ExitOk;
}

}  // namespace numerika::cli
