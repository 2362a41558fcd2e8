// Reading the records and comment lines through the records layer and
// writing them out in rows.
#include "cli/ExportRows.h"

#include <array>
#include <charconv>
#include <cstdio>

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
};

// Rows are built in one reused buffer, each field decoded straight into it.
class RowWriter {
public:
    RowWriter(ExportFormat format, OutputSink& out) : format_(format), out_(out) {}

    bool begin() {
        if (format_ == ExportFormat::Json) return out_.write("[");
        std::string header;
        for (const std::string_view c : ExportColumns) header += (header.empty() ? "" : ",") + std::string(c);
        return out_.write(header + "\r\n");
    }

    bool row(const Row& r) {
        line_.clear();
        const bool json = format_ == ExportFormat::Json;
        if (json) line_ += first_ ? "\n{" : ",\n{";
        int column = 0;
        const auto name = [&] {
            if (column > 0) line_ += ',';
            if (json) line_ += '"', line_ += ExportColumns[column], line_ += "\":";
            ++column;
        };
        const auto number = [&](std::int64_t v) {
            name();
            std::array<char, 24> digits{};
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
            line_.append(digits.data(), end);
        };
        const auto text = [&](std::string_view cp437, bool linebreaks) {
            name();
            const std::size_t at = line_.size();
            appendutf8ofcp437(line_, cp437);
            if (json || linebreaks || needsquotes(cp437)) quote(at);
        };
        name();
        line_ += json ? jsonstring(r.file) : std::string(r.file);
        number(r.record);
        text(languagename(r.language), false);
        text(r.word, false);
        text(r.meaning, false);
        text(r.location, false);
        for (const std::int16_t v : r.values) number(v);
        name();
        const std::size_t at = line_.size();
        const std::size_t lines = r.comments ? r.comments->size() : 0;
        for (std::size_t i = 0; i < lines; ++i) {
            if (i > 0) line_ += '\n';
            appendutf8ofcp437(line_, (*r.comments)[i].trimmed());
        }
        if (json || lines > 1 || (lines == 1 && needsquotes((*r.comments)[0].trimmed()))) quote(at);
        line_ += json ? "}" : "\r\n";
        first_ = false;
        return out_.write(line_);
    }

    bool end() { return format_ == ExportFormat::Csv || out_.write(first_ ? "]\n" : "\n]\n"); }

private:
    // A CSV field needs quotes for a comma, a quote or a blank at either end
    // (line breaks cannot come from a field: codes 10 and 13 are glyphs).
    static bool needsquotes(std::string_view cp437) {
        if (!cp437.empty() && (cp437.front() == ' ' || cp437.back() == ' ')) return true;
        for (const char c : cp437)
            if (c == ',' || c == '"') return true;
        return false;
    }
    // Quotes the text appended from position at, as the format quotes.
    void quote(std::size_t at) {
        const std::string_view appended = std::string_view(line_).substr(at);
        if (format_ == ExportFormat::Csv && appended.find('"') == std::string_view::npos) {
            line_.insert(at, 1, '"');
            line_ += '"';
            return;
        }
        const std::string field(appended);
        line_.resize(at);
        line_ += format_ == ExportFormat::Json ? jsonstring(field) : csvfield(field);
    }

    ExportFormat format_;
    OutputSink& out_;
    bool first_ = true;
    std::string line_;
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
                           bool includedeleted, OutputSink& out) {
    ExportReport report;
    RowWriter writer(format, out);
    if (!writer.begin()) {
        report.ok = false;
        return report;
    }
    CommentFile comments;
    const std::string commentpath = settings.dataname(CommentFileName);
    const bool havecomments =
        fileexists(commentpath) && comments.open(commentpath, OpenMode::ReadOnly) == FileStatus::Ok;

    std::vector<CommentRecord> lines;
    for (const int d : datafiles) {
        const std::string name(datafilename(d));
        DataFile data;
        if (!fileexists(settings.dataname(name))) continue;  // a data base may lack one file
        if (const FileStatus s = data.open(settings.dataname(name), OpenMode::ReadOnly); s != FileStatus::Ok) {
            report.error = settings.dataname(name) + ": " + std::string(statusmessage(s));
            report.ok = false;
            return report;
        }
        const std::int64_t count = data.count();
        for (std::int64_t r = 1; r <= count; ++r) {
            WordRecord record;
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
                          &lines};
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
