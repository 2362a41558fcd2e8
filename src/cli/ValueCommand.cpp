// numerika value: the transliteration and values of words given on the
// command line.
#include <algorithm>
#include <string>

#include "analysis/Analyse.h"
#include "analysis/Transliterate.h"
#include "analysis/WordUnits.h"
#include "cli/Commands.h"
#include "cli/TextCodec.h"
#include "cli/ValueLabels.h"

namespace numerika::cli {

namespace {

constexpr std::string_view Usage = "numerika value [-C DIR] [--language hebrew|greek|enochian] [--tsv] WORD...";
constexpr std::string_view Help =
    "Shows each word's transliteration and its values. A word may be typed in\n"
    "Hebrew or Greek letters or in the Latin transliteration; the characters\n"
    "that counted nothing (a lower-case letter, a pair that is no letter) are\n"
    "named below the values.\n"
    "  -C DIR        go into DIR first (the values need no data base)\n"
    "  --language L  hebrew, greek or enochian; without it the words are counted\n"
    "                in the alphabet of the first Hebrew or Greek letter given,\n"
    "                else as Hebrew\n"
    "  --tsv         one tab-separated line a word, after a header line\n";

}  // namespace

int valuecommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done = parseorhelp(s, args, {{"-C", "--language"}, {"--tsv"}}, Usage, Help, a)) return *done;
    if (!enterdirectory(s, a)) return ExitProblems;
    std::int16_t language = LanguageCode::Hebrew;
    if (const auto name = a.value("--language")) {
        const auto parsed = parselanguage(*name);
        if (!parsed) {
            s.complain("unknown language " + *name + " (hebrew, greek or enochian)");
            return ExitUsage;
        }
        language = *parsed;
    } else {
        for (const std::string& operand : a.operands)
            if (const auto native = nativelanguage(operand)) {
                language = *native;
                break;
            }
    }
    if (a.operands.empty()) {
        s.complain("no word given");
        s.err.write(std::string("usage: ") + std::string(Usage) + "\n");
        return ExitUsage;
    }

    const bool tsv = a.has("--tsv");
    if (tsv) {
        WordRecord sample;
        sample.language = language;
        std::string header = "input\tword\tlanguage";
        for (const LabelledValue& v : labelledvalues(sample)) header += "\t" + v.label;
        s.say(header);
    }
    int status = ExitOk;
    for (const std::string& input : a.operands) {
        const GivenWord given = analysegiven(input, language);
        if (!given.error.empty()) {
            s.complain(input + ": " + given.error);
            status = ExitProblems;
            continue;
        }
        const WordRecord& record = given.record;
        const std::string shown = utf8ofcp437(record.wordtext());
        if (tsv) {
            std::string line = input + "\t" + shown + "\t" + languagename(language);
            for (const LabelledValue& v : labelledvalues(record)) line += "\t" + std::to_string(v.value);
            s.say(line);
        } else {
            s.say(input == shown ? shown + " (" + languagename(language) + ")"
                                 : input + " = " + shown + " (" + languagename(language) + ")");
            s.say("  " + valuesline(record));
            // What added nothing, as the Analyse screen shows it while typing.
            const auto units = wordunits(standardlettertables(), record);
            if (std::any_of(units.begin(), units.end(), [](const WordUnit& u) { return !u.counted; }))
                s.say("  " + utf8ofcp437(unitsline(units, std::string::npos)));
        }
    }
    return status;
}

}  // namespace numerika::cli
