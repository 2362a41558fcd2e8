// A CSV reader and a small JSON reader, both keeping line numbers.
#include "cli/ImportInput.h"

#include <algorithm>

#include "platform/cp437.h"

namespace numerika::cli {

namespace {

// Turns CSV or JSON text into the same shape: lower-case column names, and rows of text fields
// with the line each began on. parseimport picks the reader by the first character that is not
// blank. The CSV path splits the whole text into records before it takes the first as the header,
// while JsonReader walks the text once and adds a column when a new key appears. An error comes
// back with its line and without rows, so callers must look at error before they take an empty
// result for an empty input.
std::string lowercase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A byte order mark left in place would become part of the first column name, or stop the JSON
// reader before its opening bracket.
std::string_view withoutbom(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// ---- CSV ----

struct CsvRecord {
    // The line the record starts on; quoted line breaks can make it end further down.
    int line = 0;
    std::vector<std::string> fields;
};

// Splits the text into records of fields; false (with the line and why) on
// a quote that does not close or text after a closing quote.
bool csvrecords(std::string_view text, std::vector<CsvRecord>& records, int& errorline, std::string& error) {
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord rec;
        rec.line = line;
        std::string field;
        bool done = false;
        // Each pass reads one field. After a comma the loop runs again even at the end of the
        // text, so "a," gives two fields, the second empty.
        while (!done) {
            if (i < text.size() && text[i] == '"') {
                // Kept because line moves on with every break inside the quotes, and an unclosed
                // quote is reported where it opened.
                const int start = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        errorline = start;
                        error = "a quoted field does not end";
                        return false;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        // Two quotes stand for one: "a""b" reads as a"b. A single quote ends the
                        // field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // A CR LF pair counts once, at its LF; a CR counts only when no LF follows.
                    // The break itself stays in the field.
                    if (c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n'))) ++line;
                    field += c;
                }
                // A quoted field ends at its closing quote: anything but a
                // comma or the line's end after it is a malformed field.
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    errorline = line;
                    error = "text after the closing quote of a field (a quote inside a field is written twice)";
                    return false;
                }
            }
            // Unquoted text up to the next
            // comma or line end: LF, CR LF, or a CR alone as some
            // spreadsheets still end their lines.
            while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') field += text[i++];
            rec.fields.push_back(std::move(field));
            // A moved-from string has no specified content, so it is cleared before the next field
            // is gathered.
            field.clear();
            if (i >= text.size()) {
                done = true;
            } else if (text[i] == ',') {
                ++i;
            } else {
                // CR LF is stepped over as one line end; otherwise its LF would count as a
                // further, blank line.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
                ++line;
                done = true;
            }
        }
        // A line of empty fields only (",,," as spreadsheets end a sheet)
        // holds no row, as a blank line holds none.
        const bool empty =
            std::all_of(rec.fields.begin(), rec.fields.end(), [](const std::string& f) { return f.empty(); });
        // Dropped records still advance the line count, so later rows keep their true numbers, and
        // blank lines above the header do no harm.
        if (!empty) records.push_back(std::move(rec));
    }
    return true;
}

// ---- JSON ----

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Reads one array of flat objects. The helpers advance at_ and take moves only on a match, so
    // the alternatives can be tried in turn. A comma must be followed by another name or object,
    // so a trailing one is refused.
    ImportInput read() {
        ImportInput in;
        blank();
        if (!take('[')) return fail(in, "the JSON text does not start with [");
        blank();
        if (take(']')) return finish(in);
        for (;;) {
            blank();
            InputRow row;
            std::vector<bool> named;  // by column: given in this object already
            // Taken after the blanks are skipped, so it is the line of the object's opening brace.
            row.line = line_;
            if (!take('{')) return fail(in, "an object { was expected");
            blank();
            if (!take('}')) {
                for (;;) {
                    blank();
                    std::string key, value;
                    if (!string(key)) return fail(in, "a quoted name was expected");
                    blank();
                    if (!take(':')) return fail(in, ": was expected");
                    blank();
                    if (!scalar(value)) return fail(in, "a string, number, true, false or null was expected");
                    key = lowercase(key);
                    auto at = std::find(in.columns.begin(), in.columns.end(), key);
                    // Columns grow in the order keys are first seen, across all objects. The
                    // iterator insert returns is kept because the insertion invalidates the old
                    // one.
                    if (at == in.columns.end()) at = in.columns.insert(at, key);
                    const auto c = static_cast<std::size_t>(at - in.columns.begin());
                    // A row reaches only as far as its highest column: with columns word and
                    // meaning, an object naming just meaning gets an empty first field, and one
                    // naming just word has a single field.
                    if (row.fields.size() <= c) row.fields.resize(c + 1);
                    // Kept apart from the fields because an empty field may be either a value
                    // given as empty or a key not given.
                    if (named.size() <= c) named.resize(c + 1, false);
                    // As a CSV header may not name a column twice, an
                    // object may not name a key twice.
                    if (named[c]) return fail(in, "the name " + key + " is given twice in one object");
                    named[c] = true;
                    row.fields[c] = std::move(value);
                    blank();
                    if (take(',')) continue;
                    if (take('}')) break;
                    return fail(in, ", or } was expected");
                }
            }
            in.rows.push_back(std::move(row));
            blank();
            if (take(',')) continue;
            if (take(']')) return finish(in);
            return fail(in, ", or ] was expected");
        }
    }

private:
    // Rows read so far are dropped, so a failed read never looks like a shorter input.
    ImportInput& fail(ImportInput& in, std::string why) {
        in.error = std::move(why);
        in.errorline = line_;
        in.rows.clear();
        return in;
    }
    ImportInput& finish(ImportInput& in) {
        blank();
        if (at_ < text_.size()) return fail(in, "text after the closing ]");
        return in;
    }
    // Line breaks are counted only here, which is enough because string refuses a raw line feed
    // and no other token can hold one.
    void blank() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            if (text_[at_++] == '\n') ++line_;
    }
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    static int hexdigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool hex4(char32_t& out) {
        // The length is checked once up front, so the loop can read four characters without
        // testing for the end.
        if (at_ + 4 > text_.size()) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = hexdigit(text_[at_++]);
            if (d < 0) return false;
            out = out * 16 + static_cast<char32_t>(d);
        }
        return true;
    }
    bool string(std::string& out) {
        if (!take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (c == '\n') return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    char32_t u = 0;
                    if (!hex4(u)) return false;
                    if (u >= 0xD800 && u <= 0xDBFF) {  // a surrogate pair
                        char32_t low = 0;
                        if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries 10 bits above 0x10000: D83D and DE00 give 0x10000 +
                        // 0xF400 + 0x200 = 0x1F600.
                        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                    } else if (u >= 0xDC00 && u <= 0xDFFF) {
                        // A low half without its high half is no character and has no UTF-8 form.
                        return false;
                    }
                    cp437::appendutf8(out, u);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }
    // Every value becomes text, whatever its JSON type; nested arrays and objects are refused
    // because none of the branches accepts their brackets.
    bool scalar(std::string& out) {
        if (at_ < text_.size() && text_[at_] == '"') return string(out);
        for (const std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(at_).starts_with(word)) {
                at_ += word.size();
                // null leaves the text empty, so it reads like an empty string.
                if (word != "null") out = word;
                return true;
            }
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        // The characters are kept as written, so 1.50 stays 1.50; an empty run means no value
        // starts here.
        out = text_.substr(start, at_ - start);
        return at_ > start;
    }

    // A view, so the text must outlive the reader.
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

// The match is exact, so names must be asked for in lower case; -1 means the input has no such
// column.
int ImportInput::column(std::string_view name) const {
    const auto at = std::find(columns.begin(), columns.end(), name);
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

ImportInput parsecsv(std::string_view text) {
    ImportInput in;
    std::vector<CsvRecord> records;
    if (!csvrecords(withoutbom(text), records, in.errorline, in.error)) return in;
    // No header at all is not an error: the result has neither columns nor rows.
    if (records.empty()) return in;
    for (std::string& name : records.front().fields) {
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        std::string column = lowercase(first == std::string::npos ? "" : name.substr(first, last - first + 1));
        // Unnamed columns may repeat. They are still added, so that the named ones after them keep
        // the right index.
        if (!column.empty() && std::find(in.columns.begin(), in.columns.end(), column) != in.columns.end()) {
            in.error = "the column " + column + " is named twice";
            in.errorline = records.front().line;
            return in;
        }
        in.columns.push_back(std::move(column));
    }
    for (std::size_t k = 1; k < records.size(); ++k) {
        CsvRecord& rec = records[k];
        // A row may be shorter than the header, but a field beyond it would have no name.
        if (rec.fields.size() > in.columns.size()) {
            in.error = "more fields than the header names";
            in.errorline = rec.line;
            in.rows.clear();
            return in;
        }
        in.rows.push_back(InputRow{rec.line, std::move(rec.fields)});
    }
    return in;
}

ImportInput parsejson(std::string_view text) { return JsonReader(withoutbom(text)).read(); }

// The mark is removed before the test, which would otherwise see it as the first character. Empty
// text goes to the CSV reader and gives an empty result without an error.
ImportInput parseimport(std::string_view text) {
    const std::string_view t = withoutbom(text);
    const auto first = t.find_first_not_of(" \t\r\n");
    // A JSON object alone is JSON too, so the reader can say what it lacks.
    if (first != std::string_view::npos && (t[first] == '[' || t[first] == '{')) return parsejson(t);
    return parsecsv(t);
}

}  // namespace numerika::cli
