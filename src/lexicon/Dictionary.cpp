// The table of dictionaries.
#include "lexicon/Dictionary.h"

#include <array>

#include "records/WordRecord.h"

namespace numerika {

namespace {

// Keeps the dictionaries in one constant table and hands out spans over it, so nothing is copied
// and a result stays valid for the whole run.
constexpr std::array<Dictionary, 2> Known{{
    {"strongs-hebrew", "StrongsHebrew", "Strong's Hebrew", 'H', LanguageCode::Hebrew},
    {"strongs-greek", "StrongsGreek", "Strong's Greek", 'G', LanguageCode::Greek},
}};

}  // namespace

std::span<const Dictionary> dictionaries() { return Known; }

std::optional<std::span<const Dictionary>> dictionariesnamed(std::string_view name) {
    if (name == "strongs") return std::span<const Dictionary>(Known);
    // Names must match exactly; "strongs-greek" is found at i = 1 and gives the span of that
    // single entry.
    for (std::size_t i = 0; i < Known.size(); ++i)
        if (Known[i].name == name) return std::span<const Dictionary>(Known).subspan(i, 1);
    return std::nullopt;
}

}  // namespace numerika
