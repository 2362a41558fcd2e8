// Records of the data files as rows of CSV (RFC 4180, a header row) or of
// one JSON array of objects, streamed to a sink one record at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OutputSink.h"
#include "records/Settings.h"

namespace numerika::cli {

enum class ExportFormat { Csv, Json };

// The columns of a row, in order; an import reads the same names.
inline constexpr std::string_view ExportColumns[] = {"file",   "record", "language", "word",   "meaning", "location",
                                                     "value1", "value2", "value3",   "value4", "comments"};

struct ExportReport {
    bool ok = true;     // false when the output could not be written
    long rows = 0;
    std::vector<std::string> warnings;  // records that could not be read whole
    std::string error;
};

// Writes every record of the data files given (1, 2 or both) in file and
// record order; a record marked for deletion only with includedeleted.
// Text is UTF-8 (code page 437 decoded), comment lines joined by "\n".
// Each name of methods adds a column of that name after the comments: the
// record's value in the counting method of that name of its language
// (empty in CSV, null in JSON, when its language has none). The caller
// gives names the registry knows.
ExportReport exportrecords(const Settings& settings, const std::vector<int>& datafiles, ExportFormat format,
                           bool includedeleted, OutputSink& out, std::span<const std::string> methods = {});

// A CSV field, quoted when it holds a comma, a quote, a line break or a
// blank at either end.
std::string csvfield(std::string_view text);
// A JSON string literal.
std::string jsonstring(std::string_view utf8);

}  // namespace numerika::cli
