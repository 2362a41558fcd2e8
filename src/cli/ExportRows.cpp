// Reading the records and comment lines through the records layer and
// writing them out in rows.
#include "cli/ExportRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "analysis/CountingMethods.h"
#include "cli/TextCodec.h"
#include "platform/FileSystem.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

// One record as the row writes it: text fields as stored (code page 437),
// comment lines as they are read.
struct Row {
    std::string_view file;
    std::int64_t record = 0;
    std::int16_t language = 0;
    std::string_view word, meaning, location;
    std::int16_t values[4] = {0, 0, 0, 0};
    const std::vector<CommentRecord>* comments = nullptr;
    std::span<const std::optional<std::int64_t>> methods;  // the method columns, nothing where a language has none
};

// A short piece of output held in a fixed-size array, so that placing it
// is one fixed-size move (the room behind a row allows the spare bytes).
template <std::size_t N>
struct Piece {
    std::array<char, N> bytes{};
    std::uint8_t size = 0;

    explicit Piece(std::string_view text = {}) : size(static_cast<std::uint8_t>(text.copy(bytes.data(), N))) {}
    char* place(char* p) const {
        std::memcpy(p, bytes.data(), N);
        return p + size;
    }
};
// What one code page 437 byte becomes in a field: its UTF-8 form, with the
// escape the field needs (six bytes at most, a JSON \u escape).
using Glyph = Piece<8>;
using GlyphTable = std::array<Glyph, 256>;

// The table for one way of writing a field, made once from the conversions
// that a whole field goes through (utf8ofcp437, then the quote doubling of
// csvfield or the escapes of jsonstring). Both work byte by byte, so a field
// written byte by byte from the table comes out the same.
template <class Escape>
GlyphTable glyphtable(Escape escape) {
    GlyphTable table;
    for (int code = 0; code < 256; ++code)
        table[static_cast<std::size_t>(code)] = Glyph(escape(utf8ofcp437(std::string(1, static_cast<char>(code)))));
    return table;
}

// Rows are written straight into one output buffer, handed to the sink a
// chunk at a time: every byte is converted once and copied once.
class RowWriter {
public:
    RowWriter(ExportFormat format, OutputSink& out, std::span<const std::string> methods)
        : json_(format == ExportFormat::Json), out_(out), buffer_(Chunk + RowRoom), methods_(methods.begin(), methods.end()) {
        plain_ = glyphtable([](std::string utf8) { return utf8; });
        quoted_ = glyphtable([](const std::string& utf8) {
            return utf8 == "\"" ? std::string("\"\"") : utf8;  // csvfield doubles the quote
        });
        escaped_ = glyphtable([](const std::string& utf8) {
            const std::string literal = jsonstring(utf8);
            return literal.substr(1, literal.size() - 2);  // without jsonstring's quotes
        });
        for (std::size_t c = 0; c < std::size(ExportColumns); ++c)
            names_[c] = Name((c > 0 ? "," : "") + (json_ ? '"' + std::string(ExportColumns[c]) + "\":" : ""));
        for (std::string& m : methods_) m = "," + (json_ ? jsonstring(m) + ":" : csvfield(m));
        linebreak_ = Name(json_ ? "\\n" : "\n");  // between comment lines, escaped in JSON
        rowend_ = Name(json_ ? "}" : "\r\n");
    }

    bool begin() {
        if (json_) return put("[");
        std::string header;
        for (const std::string_view c : ExportColumns) header += (header.empty() ? "" : ",") + std::string(c);
        for (const std::string& m : methods_) header += m;
        return put(header + "\r\n");
    }

    bool row(const Row& r) {
        if (used_ >= Chunk && !flush()) return false;
        char* p = buffer_.data() + used_;
        int column = 0;
        const auto name = [&] { p = names_[static_cast<std::size_t>(column++)].place(p); };
        const auto number = [&](std::int64_t v) {
            name();
            p = std::to_chars(p, p + 24, v).ptr;
        };
        const auto text = [&](std::string_view cp437) {
            name();
            if (json_) p = quotedglyphs(p, cp437, escaped_);
            else if (needsquotes(cp437)) p = quotedglyphs(p, cp437, quoted_);
            else p = glyphs(p, cp437, plain_);
        };
        if (json_) p = Name(first_ ? "\n{" : ",\n{").place(p);
        name();
        p = json_ ? quotedglyphs(p, r.file, escaped_) : glyphs(p, r.file, plain_);
        number(r.record);
        text(languagename(r.language));
        text(r.word);
        text(r.meaning);
        text(r.location);
        for (const std::int16_t v : r.values) number(v);
        name();
        const std::size_t lines = r.comments ? r.comments->size() : 0;
        const bool quote = json_ || lines > 1 || (lines == 1 && needsquotes((*r.comments)[0].trimmed()));
        const GlyphTable& table = json_ ? escaped_ : quote ? quoted_ : plain_;
        if (quote) *p++ = '"';
        for (std::size_t i = 0; i < lines; ++i) {
            if (i > 0) p = linebreak_.place(p);
            p = glyphs(p, (*r.comments)[i].trimmed(), table);
        }
        if (quote) *p++ = '"';
        for (std::size_t m = 0; m < r.methods.size(); ++m) {
            if (json_) p = std::copy(methods_[m].begin(), methods_[m].end(), p);
            else *p++ = ',';
            if (r.methods[m]) p = std::to_chars(p, p + 24, *r.methods[m]).ptr;
            else if (json_) p = std::copy_n("null", 4, p);
        }
        p = rowend_.place(p);
        used_ = static_cast<std::size_t>(p - buffer_.data());
        first_ = false;
        return true;
    }

    bool end() { return (!json_ || put(first_ ? "]\n" : "\n]\n")) && flush(); }

private:
    using Name = Piece<16>;  // a column's name as the format writes it, at most 12 bytes

    // The buffer is handed on once it holds a chunk; a row starts only with
    // room for the longest row behind it (eleven fields of at most 380 bytes
    // of text each, six bytes for a byte at worst, is far below RowRoom,
    // and so are the method columns, a name and 20 digits each, of the
    // methods of one language).
    static constexpr std::size_t Chunk = 64 * 1024;
    static constexpr std::size_t RowRoom = 8 * 1024;

    // A CSV field needs quotes for a comma, a quote or a blank at either end
    // (line breaks cannot come from a field: codes 10 and 13 are glyphs).
    static bool needsquotes(std::string_view cp437) {
        if (!cp437.empty() && (cp437.front() == ' ' || cp437.back() == ' ')) return true;
        for (const char c : cp437)
            if (c == ',' || c == '"') return true;
        return false;
    }
    // Printable ASCII other than the quote and the backslash: the bytes that
    // every table leaves as they are.
    static bool plainbyte(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

    // Each byte as its form in the table. Eight bytes at a time are moved
    // as they are and kept up to the first that is not plain, found from
    // the bits that flag it (the lowest flag of each test is exact); that
    // byte goes through the table.
    static char* glyphs(char* p, std::string_view cp437, const GlyphTable& table) {
        constexpr std::uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
        const char* at = cp437.data();
        const char* const end = at + cp437.size();
        while (end - at >= 8) {
            std::uint64_t w;
            std::memcpy(&w, at, 8);
            std::memcpy(p, &w, 8);
            const auto haszero = [](std::uint64_t v) { return (v - Ones) & ~v & Highs; };
            const auto has = [&](std::uint8_t b) { return haszero(w ^ (Ones * b)); };
            const std::uint64_t below = (w - Ones * 0x20) & ~w & Highs;  // a byte under 0x20
            const std::uint64_t flags = (w & Highs) | below | has(0x7F) | has('"') | has('\\');
            if (flags == 0) {
                p += 8, at += 8;
                continue;
            }
            const int kept = (std::endian::native == std::endian::little ? std::countr_zero(flags)
                                                                          : std::countl_zero(flags)) / 8;
            p += kept, at += kept;
            p = table[static_cast<unsigned char>(*at++)].place(p);
        }
        for (; at != end; ++at) {
            if (plainbyte(*at)) *p++ = *at;
            else p = table[static_cast<unsigned char>(*at)].place(p);
        }
        return p;
    }
    static char* quotedglyphs(char* p, std::string_view cp437, const GlyphTable& table) {
        *p++ = '"';
        p = glyphs(p, cp437, table);
        *p++ = '"';
        return p;
    }
    bool put(std::string_view bytes) {
        if (used_ + bytes.size() > buffer_.size() && !flush()) return false;
        if (bytes.size() > buffer_.size()) return out_.write(bytes);
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        return true;
    }
    bool flush() {
        const bool ok = used_ == 0 || out_.write(std::string_view(buffer_.data(), used_));
        used_ = 0;
        return ok;
    }

    bool json_;
    OutputSink& out_;
    bool first_ = true;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    GlyphTable plain_, quoted_, escaped_;
    std::array<Name, std::size(ExportColumns)> names_;
    std::vector<std::string> methods_;  // each method column's name as a row writes it before its value
    Name linebreak_, rowend_;
};

// The values of the method columns of a record: each name's method of the
// record's language, counted by one RecordValues a language for the pass.
class MethodColumns {
public:
    explicit MethodColumns(std::span<const std::string> names) : values_(names.size()) {
        for (std::int16_t language = 1; language <= 3; ++language) {
            std::vector<const CountingMethod*> own;
            std::vector<std::size_t>& columns = columns_[static_cast<std::size_t>(language - 1)];
            for (std::size_t c = 0; c < names.size(); ++c)
                if (const CountingMethod* m = findmethod(names[c], language)) own.push_back(m), columns.push_back(c);
            languages_[static_cast<std::size_t>(language - 1)].emplace(own, language);
        }
    }

    std::span<const std::optional<std::int64_t>> of(int datafile, const WordRecord& record) {
        if (values_.empty()) return {};
        std::fill(values_.begin(), values_.end(), std::nullopt);
        const auto k = static_cast<std::size_t>(languageofrecord(datafile, record) - 1);
        if (languages_[k]->empty()) return values_;
        const std::span<const std::int64_t> got = languages_[k]->of(record);
        for (std::size_t i = 0; i < got.size(); ++i) values_[columns_[k][i]] = got[i];
        return values_;
    }

private:
    std::array<std::optional<RecordValues>, 3> languages_;  // by language code 1..3
    std::array<std::vector<std::size_t>, 3> columns_;       // each language's methods' columns
    std::vector<std::optional<std::int64_t>> values_;
};

}  // namespace

std::string csvfield(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    out += '"';
    for (std::size_t at = 0;;) {
        const std::size_t q = text.find('"', at);
        out.append(text.substr(at, q == std::string_view::npos ? std::string_view::npos : q + 1 - at));
        if (q == std::string_view::npos) break;
        out += '"';  // the quote doubled
        at = q + 1;
    }
    out += '"';
    return out;
}

std::string jsonstring(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    std::array<char, 8> buffer{};
                    std::snprintf(buffer.data(), buffer.size(), "\\u%04x", c);
                    out += buffer.data();
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

ExportReport exportrecords(const Settings& settings, const std::vector<int>& datafiles, ExportFormat format,
                           bool includedeleted, OutputSink& out, std::span<const std::string> methods) {
    ExportReport report;
    // A file that cannot be read to its end stops the export before its
    // first byte: a backup without its comment lines would look whole.
    const std::string commentpath = settings.dataname(CommentFileName);
    std::vector<std::string> present;
    if (pathkind(commentpath) != PathKind::Missing) present.push_back(commentpath);
    for (const int d : datafiles)
        if (pathkind(settings.dataname(datafilename(d))) != PathKind::Missing)
            present.push_back(settings.dataname(datafilename(d)));
    for (const std::string& path : present)
        if (const std::string why = whyunreadable(path); !why.empty()) {
            report.error = "cannot read " + path + " (" + why + "); nothing was exported";
            report.ok = false;
            return report;
        }
    CommentFile comments;
    const bool havecomments = fileexists(commentpath);
    if (havecomments && comments.open(commentpath, OpenMode::ReadOnly) != FileStatus::Ok) {
        report.error = "cannot open " + commentpath + "; nothing was exported";
        report.ok = false;
        return report;
    }
    RowWriter writer(format, out, methods);
    MethodColumns columns(methods);
    if (!writer.begin()) {
        report.ok = false;
        return report;
    }

    std::vector<CommentRecord> lines;  // reused, as is the record: a read fills both whole
    WordRecord record;
    for (const int d : datafiles) {
        const std::string name(datafilename(d));
        OpenDataFile data;
        if (!fileexists(settings.dataname(name))) continue;  // a data base may lack one file
        if (const FileStatus s = data.open(settings.dataname(name), OpenMode::ReadOnly); s != FileStatus::Ok) {
            report.error = settings.dataname(name) + ": " + std::string(statusmessage(s));
            report.ok = false;
            return report;
        }
        const std::int64_t count = data.count();
        for (std::int64_t r = 1; r <= count; ++r) {
            const FileStatus s = data.read(r, record);
            if (!usable(s)) {
                report.error = name + " record " + std::to_string(r) + ": " + std::string(statusmessage(s));
                report.ok = false;
                return report;
            }
            if (s == FileStatus::PartialRecord)
                report.warnings.push_back(name + " record " + std::to_string(r) + " is a partial record");
            if (record.isdeleted() && !includedeleted) continue;
            lines.clear();
            if (record.commentcount != 0) {
                const FileStatus cs = havecomments ? comments.readlines(record, lines) : FileStatus::CommentsPastEnd;
                if (cs == FileStatus::ReadFailed) {
                    report.error = "cannot read " + commentpath + " for " + name + " record " + std::to_string(r);
                    report.ok = false;
                    return report;
                }
                if (cs != FileStatus::Ok)
                    report.warnings.push_back(name + " record " + std::to_string(r) + ": " +
                                              std::string(statusmessage(cs)));
            }
            const Row row{name,
                          r,
                          record.language,
                          record.wordtext(),
                          record.meaningtext(),
                          record.locationtext(),
                          {record.value1, record.value2, record.value3, record.value4},
                          &lines,
                          columns.of(d, record)};
            if (!writer.row(row)) {
                report.ok = false;
                return report;
            }
            ++report.rows;
        }
    }
    report.ok = writer.end();
    return report;
}

}  // namespace numerika::cli
