// numerika value: the transliteration and values of words, phrases and
// verses given on the command line, in the stored systems or in any of the
// counting methods.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/CountingMethods.h"
#include "analysis/WordUnits.h"
#include "cli/Commands.h"
#include "cli/ExportRows.h"
#include "cli/TextCodec.h"
#include "platform/Blanks.h"
#include "records/IndexPasses.h"

namespace numerika::cli {

namespace {

constexpr std::string_view Usage =
    "numerika value [-C DIR] [--language hebrew|greek|enochian] [--system S[,S...] | --all] [--tsv | --json] "
    "TEXT...";
constexpr std::string_view Help =
    "Shows the transliteration and the values of each TEXT: a word, or a whole\n"
    "phrase or verse, split into words at blanks, maqaf, paseq, hyphens and\n"
    "punctuation. A text may be typed in Hebrew or Greek letters or in the Latin\n"
    "transliteration; the characters that counted nothing (a lower-case letter,\n"
    "a pair that is no letter) are named below the values. Without --system or\n"
    "--all the values are those the data files store.\n"
    "  -C DIR        go into DIR first (the values need no data base)\n"
    "  --language L  hebrew, greek or enochian; without it each text is counted\n"
    "                in the alphabet of its first Hebrew or Greek letter, else\n"
    "                as Hebrew\n"
    "  --system S    only these counting methods, by name, comma-separated\n"
    "                (numerika(1) lists them: standard, gadol, atbash, ...)\n"
    "  --all         every counting method of the text's language\n"
    "  --tsv         one tab-separated line a text, after a header line of the\n"
    "                method names\n"
    "  --json        one JSON array, an object a text\n";

struct Counted {
    std::string input;
    CountedText text;
    std::vector<const CountingMethod*> methods;
    std::vector<std::int64_t> values;
};

// The methods shown for a text: the stored ones, every one, or those named
// that its language has, in the order named.
std::vector<const CountingMethod*> chosenmethods(std::int16_t language, bool all,
                                                 const std::vector<std::string>& names) {
    if (all || names.empty()) {
        const MethodList list = all ? methodsof(language) : storedmethodsof(language);
        return {list.begin(), list.end()};
    }
    std::vector<const CountingMethod*> out;
    for (const std::string& name : names)
        if (const CountingMethod* m = findmethod(name, language);
            m && std::find(out.begin(), out.end(), m) == out.end())
            out.push_back(m);
    return out;
}

// The characters that counted nothing, word by word; the punctuation that
// splits a text is not among them.
std::string uncountedline(const CountedText& text) {
    std::vector<WordUnit> units;
    for (const CountedWord& w : text.words)
        for (WordUnit& u : wordunits(standardlettertables(), w.transliteration, text.language)) units.push_back(u);
    if (std::all_of(units.begin(), units.end(), [](const WordUnit& u) { return u.counted; })) return {};
    return utf8ofcp437(unitsline(units, std::string::npos));
}

void sayplain(const Streams& s, const Counted& c, bool listed) {
    const std::string shown = utf8ofcp437(c.text.transliteration);
    const std::string language = languagename(c.text.language);
    s.say(c.input == shown ? shown + " (" + language + ")" : c.input + " = " + shown + " (" + language + ")");
    if (listed) {
        for (std::size_t i = 0; i < c.methods.size(); ++i)
            s.say("  " +
                  std::string(trimright(std::string(c.methods[i]->screenlabel) + ":" + plainnumber(c.values[i]))));
    } else {
        // The stored values on one line, as the Analyse screen shows them.
        std::string line;
        for (std::size_t i = 0; i < c.methods.size(); ++i) {
            if (!line.empty()) line += "  ";
            line += std::string(c.methods[i]->screenlabel) + ":" + plainnumber(c.values[i]);
        }
        s.say("  " + std::string(trimright(line)));
    }
    if (const std::string uncounted = uncountedline(c.text); !uncounted.empty()) s.say("  " + uncounted);
    // Letters that count elsewhere but not in a method shown (the archaic
    // Greek letters in the ordinal).
    for (const CountingMethod* m : c.methods) {
        std::string line;
        for (const std::uint8_t l : uncountedletters(*m, c.text))
            line += " \"" + std::string(lettername(c.text.language, l)) + "\"";
        if (!line.empty()) s.say("  not counted in " + std::string(m->name) + ":" + line);
    }
}

// One column a method name of the texts, in registry order of its first
// method: the header does not change with the languages of the texts, and
// a name two languages share ("standard") is one column, each line holding
// the value in its own text's language.
std::vector<std::string_view> tsvcolumns(const std::vector<Counted>& texts) {
    std::vector<std::string_view> columns;
    for (const CountingMethod& m : countingmethods())
        for (const Counted& c : texts)
            if (std::find(c.methods.begin(), c.methods.end(), &m) != c.methods.end()) {
                if (std::find(columns.begin(), columns.end(), m.name) == columns.end()) columns.push_back(m.name);
                break;
            }
    return columns;
}

// A field of a tab-separated line: a tab or line break in it would split
// the line, so it stands as a blank.
std::string tsvfield(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

void saytsv(const Streams& s, const std::vector<Counted>& texts) {
    const std::vector<std::string_view> columns = tsvcolumns(texts);
    std::string header = "input\tword\tlanguage";
    for (const std::string_view column : columns) header += "\t" + std::string(column);
    s.say(header);
    for (const Counted& c : texts) {
        std::string line = tsvfield(c.input) + "\t" + tsvfield(utf8ofcp437(c.text.transliteration)) + "\t" +
                           languagename(c.text.language);
        for (const std::string_view column : columns) {
            line += "\t";
            const auto at = std::find_if(c.methods.begin(), c.methods.end(),
                                         [&](const CountingMethod* m) { return m->name == column; });
            if (at != c.methods.end())
                line += std::to_string(c.values[static_cast<std::size_t>(at - c.methods.begin())]);
        }
        s.say(line);
    }
}

void sayjson(const Streams& s, const std::vector<Counted>& texts) {
    s.say("[");
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const Counted& c = texts[t];
        std::string object = "{\"input\": " + jsonstring(c.input) + ", \"language\": \"" +
                             languagekey(c.text.language) +
                             "\", \"transliteration\": " + jsonstring(utf8ofcp437(c.text.transliteration)) +
                             ", \"words\": " + std::to_string(wordcount(c.text)) + ", \"values\": {";
        for (std::size_t i = 0; i < c.methods.size(); ++i)
            object += (i ? ", " : "") + jsonstring(c.methods[i]->name) + ": " + std::to_string(c.values[i]);
        object += "}}";
        s.say(object + (t + 1 < texts.size() ? "," : ""));
    }
    s.say("]");
}

}  // namespace

int valuecommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done =
            parseorhelp(s, args, {{"-C", "--language", "--system"}, {"--tsv", "--json", "--all"}}, Usage, Help, a))
        return *done;
    if (!enterdirectory(s, a)) return ExitProblems;
    std::optional<std::int16_t> language;
    if (!languageoption(s, a, language)) return ExitUsage;
    const bool all = a.has("--all"), tsv = a.has("--tsv"), json = a.has("--json");
    std::vector<std::string> names;
    if (const auto list = a.value("--system")) {
        auto named = methodnames(s, "--system", *list);
        if (!named) return ExitUsage;
        names = std::move(*named);
    }
    if ((all && !names.empty()) || (tsv && json)) {
        s.complain(all && !names.empty() ? "--system and --all exclude each other"
                                         : "--tsv and --json exclude each other");
        return ExitUsage;
    }
    if (a.operands.empty()) {
        s.complain("no word given");
        s.err.write(std::string("usage: ") + std::string(Usage) + "\n");
        return ExitUsage;
    }

    int status = ExitOk;
    std::vector<Counted> texts;
    for (const std::string& input : a.operands) {
        Counted c{input, counttext(input, language), {}, {}};
        if (!c.text.ok) {
            s.complain(input + ": " + c.text.error);
            status = ExitProblems;
            continue;
        }
        c.methods = chosenmethods(c.text.language, all, names);
        c.values = methodvalues(c.methods, c.text);
        if (!tsv && !json) sayplain(s, c, all || !names.empty());
        else texts.push_back(std::move(c));
    }
    if (tsv) saytsv(s, texts);
    if (json) sayjson(s, texts);
    return status;
}

}  // namespace numerika::cli
