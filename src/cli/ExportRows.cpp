// Reading the records and comment lines through the records layer and
// writing them out in rows.
#include "cli/ExportRows.h"

#include <array>
#include <cstdio>

#include "cli/TextCodec.h"
#include "platform/FileSystem.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

class RowWriter {
public:
    RowWriter(ExportFormat format, OutputSink& out) : format_(format), out_(out) {}

    bool begin() {
        if (format_ == ExportFormat::Json) return out_.write("[");
        std::string header;
        for (const std::string_view c : ExportColumns) header += (header.empty() ? "" : ",") + std::string(c);
        return out_.write(header + "\r\n");
    }

    // fields are in ExportColumns order; numeric says which are numbers.
    bool row(const std::array<std::string, 11>& fields, const std::array<bool, 11>& numeric) {
        line_.clear();
        if (format_ == ExportFormat::Csv) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) line_ += ',';
                line_ += numeric[i] ? fields[i] : csvfield(fields[i]);
            }
            line_ += "\r\n";
        } else {
            line_ += first_ ? "\n{" : ",\n{";
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) line_ += ",";
                line_ += jsonstring(ExportColumns[i]) + ":" + (numeric[i] ? fields[i] : jsonstring(fields[i]));
            }
            line_ += "}";
        }
        first_ = false;
        return out_.write(line_);
    }

    bool end() { return format_ == ExportFormat::Csv || out_.write(first_ ? "]\n" : "\n]\n"); }

private:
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
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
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

    std::array<std::string, 11> fields;
    std::array<bool, 11> numeric{false, true, false, false, false, false, true, true, true, true, false};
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
            std::string joined;
            if (record.commentcount != 0) {
                lines.clear();
                const FileStatus cs = havecomments ? comments.readlines(record, lines) : FileStatus::CommentsPastEnd;
                if (cs != FileStatus::Ok)
                    report.warnings.push_back(name + " record " + std::to_string(r) + ": " +
                                              std::string(statusmessage(cs)));
                for (std::size_t i = 0; i < lines.size(); ++i)
                    joined += (i > 0 ? "\n" : "") + utf8ofcp437(lines[i].trimmed());
            }
            fields = {name,
                      std::to_string(r),
                      languagename(record.language),
                      utf8ofcp437(record.wordtext()),
                      utf8ofcp437(record.meaningtext()),
                      utf8ofcp437(record.locationtext()),
                      std::to_string(record.value1),
                      std::to_string(record.value2),
                      std::to_string(record.value3),
                      std::to_string(record.value4),
                      joined};
            if (!writer.row(fields, numeric)) {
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
