// numerika import: rows in the format export writes, checked all first and
// stored all or nothing.
#include <algorithm>

#include "analysis/Transliterate.h"
#include "cli/Commands.h"
#include "cli/ImportInput.h"
#include "cli/TextCodec.h"
#include "platform/StreamFiles.h"
#include "platform/TextFile.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"
#include "workspace/ImportWords.h"

namespace numerika::cli {

namespace {

// 256 * 2^20 = 268,435,456 bytes, the limit handed to both readers, for a file and for standard
// input. The text is held whole in memory and parsed from there.
constexpr std::size_t MaxInputBytes = 256u << 20;

constexpr std::string_view Usage =
    "numerika import [-C DIR] [--format csv|json] [--skip-existing] FILE|-\n"
    "       numerika import [-C DIR] --lexicon strongs-hebrew|strongs-greek|strongs [--refresh]";
constexpr std::string_view Help =
    "Adds the words of FILE (- for standard input) to the data base: CSV with a\n"
    "header row naming the columns, or a JSON array of objects, as export writes\n"
    "them. Only the word column is needed; language (a name or 1-3) defaults to\n"
    "the alphabet of the word's Hebrew or Greek letters, else Hebrew; meaning,\n"
    "location and comments (lines joined by line breaks) may\n"
    "follow; other columns are ignored, and the values are always computed from\n"
    "the word. A word may be given in Hebrew or Greek letters. In a file that\n"
    "carries the value columns (as export writes it) a word written wholly in\n"
    "characters of code page 437 is a stored transliteration, kept as it is.\n"
    "Every row is checked first: one refused row and nothing is written.\n"
    "  -C DIR           the data base directory (default: the current one, or the\n"
    "                   default data base when the current one holds none)\n"
    "  --format F       csv or json (default: told apart by the content)\n"
    "  --skip-existing  leave out a row whose word, language and meaning are stored\n"
    "  --lexicon NAME   instead of a file, a dictionary installed for the SWORD\n"
    "                   library: Strong's Hebrew, Greek or both (strongs), one word\n"
    "                   an entry; an entry already stored under its number is left out\n"
    "  --refresh        with --lexicon, instead of adding words: each stored record\n"
    "                   at an entry's number whose word is the entry's word takes\n"
    "                   its meaning and comment lines; the texts it had are first\n"
    "                   written to a new file refresh-N.csv beside the data base\n"
    "                   (named on standard output); every other record stays\n";

// The outcome of convert. rows holds the refused rows too, so it may be stored only when refusals
// is empty; refusedrows counts rows, not reasons.
struct Converted {
    std::vector<ImportRow> rows;
    std::vector<std::string> refusals;  // "SOURCE: reason", a row may have several
    int refusedrows = 0;
};

// The most UTF-8 bytes a field may take before it is converted: 16 for
// each character it can store (a Hebrew letter with its points and marks
// takes fewer), so that a field far too long is refused at once, in time
// that grows only with its length, before any conversion or wrapping.
constexpr std::size_t BytesPerCharacter = 16;
constexpr std::size_t CommentCharacters = MaxCommentLines * (CommentRecordSize + 2);  // lines and their breaks

// Why a field is refused before it is read further: too long, or holding a
// control code (a line break only between comment lines).
std::string rawproblem(std::string_view name, std::string_view text, std::size_t characters, bool linebreaks) {
    if (text.size() > characters * BytesPerCharacter)
        return std::string(name) + " of " + std::to_string(text.size()) + " bytes, far more than it can hold";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (linebreaks && (c == '\n' || c == '\r')) continue;
        if (c < 0x20 || c == 0x7F) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            return std::string(name) + ": the control code U+00" + Hex[c >> 4] + Hex[c & 15] + " is not allowed";
        }
    }
    return {};
}

Converted convert(const ImportInput& input, const std::string& source) {
    Converted c;
    const bool stored = input.column("value1") >= 0;
    const int languagecolumn = input.column("language"), wordcolumn = input.column("word"),
              meaningcolumn = input.column("meaning"), locationcolumn = input.column("location"),
              commentscolumn = input.column("comments");
    c.rows.reserve(input.rows.size());
    for (const InputRow& in : input.rows) {
        ImportRow row;
        row.source = source + ":" + std::to_string(in.line);
        std::vector<std::string> reasons;
        const struct {
            const char* name;
            int column;
            std::size_t characters;
        } limits[] = {{"language", languagecolumn, 8},
                      {"word", wordcolumn, WordWidth},
                      {"meaning", meaningcolumn, MeaningWidth},
                      {"location", locationcolumn, LocationWidth},
                      {"comments", commentscolumn, CommentCharacters}};
        // A field refused here is read as empty by the checks that follow,
        // so that it costs nothing more and the others are still judged.
        std::vector<int> refusedcolumns;
        for (const auto& l : limits)
            if (std::string why = rawproblem(l.name, ImportInput::field(in, l.column), l.characters,
                                             l.column == commentscolumn);
                !why.empty()) {
                reasons.push_back(std::move(why));
                refusedcolumns.push_back(l.column);
            }
        const auto field = [&](int column) {
            const bool refused = std::find(refusedcolumns.begin(), refusedcolumns.end(), column) != refusedcolumns.end();
            return refused ? std::string_view() : ImportInput::field(in, column);
        };
        if (const std::string_view language = field(languagecolumn); !language.empty()) {
            const auto code = parselanguage(language);
            if (code) row.language = *code;
            else reasons.push_back("language " + std::string(language) + " is none of Hebrew, Enochian, Greek or 1-3");
        } else if (const auto native = nativelanguage(field(wordcolumn))) {
            row.language = *native;  // a word in Greek letters is a Greek word
        }
        const Cp437Text word = wordofutf8(field(wordcolumn), row.language, stored);
        if (!word.error.empty()) reasons.push_back("word: " + word.error);
        row.word = word.bytes;
        const Cp437Text meaning = cp437ofutf8(field(meaningcolumn));
        if (!meaning.error.empty()) reasons.push_back("meaning: " + meaning.error);
        row.meaning = meaning.bytes;
        const Cp437Text location = cp437ofutf8(field(locationcolumn));
        if (!location.error.empty()) reasons.push_back("location: " + location.error);
        row.location = location.bytes;
        const Cp437Text comments = cp437ofutf8(field(commentscolumn), true);
        if (!comments.error.empty()) reasons.push_back("comments: " + comments.error);
        row.comments = wrapcommenttext(comments.bytes);
        for (std::string& r : checkimportrow(row)) reasons.push_back(std::move(r));
        if (!reasons.empty()) ++c.refusedrows;
        for (const std::string& r : reasons) c.refusals.push_back(row.source + ": " + r);
        c.rows.push_back(std::move(row));
    }
    return c;
}

}  // namespace

int importcommand(const Streams& s, std::span<const std::string> args) {
    Arguments a;
    if (const auto done = parseorhelp(s, args, {{"-C", "--format", "--lexicon"}, {"--skip-existing", "--refresh"}}, Usage, Help, a))
        return *done;
    if (a.value("--lexicon")) return lexiconimport(s, a, Usage);
    if (a.has("--refresh")) {
        s.complain("--refresh takes --lexicon: only a dictionary's words can be refreshed");
        s.err.write("usage: " + std::string(Usage) + "\n");
        return ExitUsage;
    }
    if (a.operands.size() != 1) {
        s.complain(a.operands.empty() ? "no input given" : "one input only");
        s.err.write("usage: " + std::string(Usage) + "\n");
        return ExitUsage;
    }
    const auto format = a.value("--format");
    if (format && *format != "csv" && *format != "json") {
        s.complain("--format takes csv or json, not " + *format);
        return ExitUsage;
    }

    // The input is read before -C changes the directory, so a relative
    // name means what the user typed.
    const std::string& source = a.operands.front();
    std::optional<std::string> text;
    if (source == "-") {
        text = readstandardinput(MaxInputBytes);
    } else if (auto bytes = readfilebytes(source, MaxInputBytes)) {
        text.emplace(bytes->begin(), bytes->end());
    }
    if (!text) {
        s.complain("cannot read " + source);
        return ExitProblems;
    }
    // A spreadsheet may save "Unicode text" as UTF-16, which would read as
    // a header of unknown column names.
    if (text->starts_with("\xFF\xFE") || text->starts_with("\xFE\xFF")) {
        s.complain(source + ": the text is UTF-16; save it as UTF-8. Nothing was written");
        return ExitProblems;
    }
    const ImportInput input = !format ? parseimport(*text) : *format == "json" ? parsejson(*text) : parsecsv(*text);
    if (!input.error.empty()) {
        s.complain(source + ":" + std::to_string(input.errorline) + ": " + input.error + "; nothing was written");
        return ExitProblems;
    }
    // An input without any row (the "[]" export writes for an empty data
    // base) adds nothing; a header that names no word column is a mistake.
    if (input.column("word") < 0 && !(input.rows.empty() && input.columns.empty())) {
        s.complain(source + ": no word column; nothing was written");
        return ExitProblems;
    }

    const Converted rows = convert(input, source);
    if (!rows.refusals.empty()) {
        for (const std::string& r : rows.refusals) s.err.write(r + "\n");
        s.complain(std::to_string(rows.refusedrows) + (rows.refusedrows == 1 ? " row" : " rows") +
                   " refused; nothing was written");
        return ExitProblems;
    }
    const auto settings = opendatabase(s, a);
    if (!settings) return ExitProblems;
    ImportOptions options;
    options.skipexisting = a.has("--skip-existing");
    const ImportResult result = importwords(settings->datapath, rows.rows, options);
    for (const std::string& r : result.refusals) s.err.write(r + "\n");
    if (!result.ok) {
        s.complain(result.error);
        return ExitProblems;
    }
    const int added = result.added[0] + result.added[1];
    std::string line = std::to_string(added) + (added == 1 ? " word added: " : " words added: ") +
                       std::to_string(result.added[0]) + " to " + std::string(datafilename(1)) + ", " +
                       std::to_string(result.added[1]) + " to " + std::string(datafilename(2));
    if (result.skipped > 0) line += "; " + std::to_string(result.skipped) + " already stored, left out";
    s.say(line + ".");
    // The words are in whatever becomes of this report.
    if (!s.out.finish()) {
        s.complain("the words are stored, but this report of them could not be written");
        return ExitProblems;
    }
    return ExitOk;
}

}  // namespace numerika::cli
