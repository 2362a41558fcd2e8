// Reading the rows of an import: CSV (RFC 4180, a header row naming the
// columns) or one JSON array of objects, each row with the line it starts
// on and its fields in the order of the columns (lower-case names), as
// UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace numerika::cli {

struct InputRow {
    int line = 0;
    std::vector<std::string> fields;  // fields[i] of columns[i]; missing ones at the end are absent
};

struct ImportInput {
    std::vector<std::string> columns;  // every column name seen, lower case
    std::vector<InputRow> rows;
    std::string error;  // a syntax error: nothing is taken
    int errorline = 0;

    // The position of a column, or -1.
    int column(std::string_view name) const;
    // Field c of a row ("" when the row has none there, or c is -1).
    static std::string_view field(const InputRow& row, int c) {
        return c >= 0 && static_cast<std::size_t>(c) < row.fields.size() ? std::string_view(row.fields[static_cast<std::size_t>(c)])
                                                                        : std::string_view();
    }
};

// A CSV text. Lines that are empty are skipped; a row with more fields than
// the header is an error.
ImportInput parsecsv(std::string_view text);
// A JSON text: an array of objects whose values are strings, numbers, true,
// false or null (taken as the empty text).
ImportInput parsejson(std::string_view text);
// JSON when the first character that is not white space is "[", else CSV.
ImportInput parseimport(std::string_view text);

}  // namespace numerika::cli
