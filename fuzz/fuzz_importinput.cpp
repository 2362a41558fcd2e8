// links: nk_cli
// The rows of an import (CSV or JSON, as a user or a spreadsheet writes
// them) and the text conversions of the command line. Whatever the bytes,
// the reader gives rows or a syntax error with a line; a field quoted as
// export quotes it reads back the same; text taken into code page 437 and
// shown again is the text given.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "cli/ExportRows.h"
#include "cli/ImportInput.h"
#include "cli/TextCodec.h"

using namespace numerika;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const cli::ImportInput input = cli::parseimport(text);
    if (!input.error.empty()) {
        require(input.rows.empty(), "a syntax error takes no row");
        require(input.errorline >= 1, "a syntax error names its line");
    }
    int line = 0;
    for (const cli::InputRow& row : input.rows) {
        require(row.line >= line && row.line >= 1, "rows come in the order of their lines");
        require(row.fields.size() <= input.columns.size(), "no field without a column");
        line = row.line;
    }

    // One field, quoted as export quotes it.
    if (!text.empty()) {
        const cli::ImportInput csv = cli::parsecsv("word\r\n" + cli::csvfield(text) + "\r\n");
        require(csv.error.empty() && csv.rows.size() == 1 && csv.rows[0].fields.size() == 1 &&
                    csv.rows[0].fields[0] == text,
                "a CSV field reads back as written");
    }
    const cli::ImportInput json = cli::parsejson("[{\"Word\": " + cli::jsonstring(text) + "}]");
    require(json.error.empty() && json.rows.size() == 1 && json.columns.size() == 1 && json.columns[0] == "word" &&
                json.rows[0].fields.size() == 1 && json.rows[0].fields[0] == text,
            "a JSON string reads back as written");

    const cli::Cp437Text cp = cli::cp437ofutf8(text);
    if (cp.error.empty()) {
        require(cp.bytes.size() <= text.size(), "code page 437 is never longer");
        require(cli::utf8ofcp437(cp.bytes) == text, "text in code page 437 shows as given");
    }
    for (const std::int16_t language : {1, 2, 3}) {
        const cli::Cp437Text stored = cli::wordofutf8(text, language, true);
        if (stored.error.empty() && cp.error.empty())
            require(stored.bytes == cp.bytes, "a stored word keeps every code page 437 character");
        cli::wordofutf8(text, language, false);
    }
    return 0;
}
