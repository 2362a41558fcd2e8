// The word-field filter over the transliteration, and the units line.
#include "shared/wordentry.h"

#include <algorithm>

#include "analysis/Transliterate.h"
#include "platform/cp437.h"
#include "records/DataFiles.h"

namespace numerika {

namespace {

constexpr std::size_t MessageWidth = 76;

// Writes text (blank-padded to the message width) and puts the cursor back.
void tell(Console& console, MessagePlace place, std::string text) {
    const int row = console.cursorrow();
    const int col = console.cursorcol();
    text.resize(MessageWidth, ' ');
    console.printat(place.row, place.col, text);
    console.locate(row, col);
}

}  // namespace

std::int16_t wordlanguageoffile(int datafile) {
    return datafile == datafilenumber(DataFile::Enochian) ? LanguageCode::Enochian : std::int16_t{0};
}

CharFilter wordfilter(Console& console, std::int16_t language, MessagePlace place) {
    return [&console, language, place, told = false](int key,
                                                     char32_t codepoint) mutable -> std::optional<std::string> {
        // A key code from a script of codes carries no character: its glyph is the one typed.
        const char32_t typed = codepoint != 0 ? codepoint : cp437::tounicode(static_cast<std::uint8_t>(key));
        Transliteration t = transliteratecodepoint(typed, language);
        if (!t.ok) {
            tell(console, place, t.error);
            told = true;
            return std::nullopt;
        }
        if (told) {
            tell(console, place, "");
            told = false;
        }
        return std::move(t.text);
    };
}

void showunits(Console& console, const LetterTables& tables, const WordRecord& record) {
    std::string row = " " + unitsline(wordunits(tables, record), MessageWidth);
    row.resize(78, ' ');
    console.printat(23, 2, row);
}

std::string nothingcounts(const LetterTables& tables, const WordRecord& record) {
    const auto units = wordunits(tables, record);
    if (units.empty() || std::any_of(units.begin(), units.end(), [](const WordUnit& u) { return u.counted; }))
        return "";
    if (record.language == LanguageCode::Enochian)
        return "No letter of this word has a value: Enochian letters are capitals.";
    return "No letter of this word has a value: letters are capitals, pairs like Sh.";
}

}  // namespace numerika
