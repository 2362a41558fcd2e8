// The words a find lists, written as they come: one tab-separated line a
// word (file, record, word, meaning, location, and for a find by value the
// system and the value), or one JSON array with an object a word under the
// same names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/Commands.h"
#include "records/WordRecord.h"

namespace numerika::cli {

// The system a word was found in and its value there.
struct FoundValue {
    std::string_view system;  // the method's find label: "Hebrew final"
    std::int64_t value = 0;
};

class FoundLines {
public:
    FoundLines(const Streams& s, bool json);
    FoundLines(const FoundLines&) = delete;
    FoundLines& operator=(const FoundLines&) = delete;

    void add(int datafile, std::int64_t recordnumber, const WordRecord& r,
             std::optional<FoundValue> value = std::nullopt);
    // Closes the JSON array (nothing for lines); once, after the last word.
    void finish();

private:
    const Streams& s_;
    bool json_;
    bool first_ = true;
};

}  // namespace numerika::cli
