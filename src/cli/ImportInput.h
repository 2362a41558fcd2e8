// Reading the rows of an import: CSV (RFC 4180, a header row naming the
// columns) or one JSON array of objects, each row with the line it starts
// on and its fields by column name (lower case), as UTF-8 text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace numerika::cli {

struct InputRow {
    int line = 0;
    std::map<std::string, std::string> fields;
};

struct ImportInput {
    std::vector<std::string> columns;  // every column name seen, lower case
    std::vector<InputRow> rows;
    std::string error;  // a syntax error: nothing is taken
    int errorline = 0;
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
