// The dictionaries the lexicon reads: their command-line names, SWORD
// modules, number letters and languages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace numerika {

struct Dictionary {
    std::string_view name;    // as on the command line: "strongs-hebrew"
    std::string_view module;  // the SWORD module: "StrongsHebrew"
    std::string_view title;   // in messages: "Strong's Hebrew"
    char letter;              // of its numbers: 'H' for "H430"
    std::int16_t language;    // LanguageCode of its words
};

// Strong's Hebrew and Greek dictionaries, in that order.
std::span<const Dictionary> dictionaries();

// The dictionaries a command-line name stands for: one by its own name,
// both for "strongs"; nothing for an unknown name.
std::optional<std::span<const Dictionary>> dictionariesnamed(std::string_view name);

// Where Debian installs the SWORD modules.
inline constexpr std::string_view SystemSwordPath = "/usr/share/sword";

}  // namespace numerika
