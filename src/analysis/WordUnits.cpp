// The counted units of a word and the characters between them that add
// nothing, from the same walk as the totals.
#include "analysis/WordUnits.h"

#include <algorithm>

#include "analysis/unitscan.h"

namespace numerika {

std::vector<WordUnit> wordunits(const LetterTables& tables, const WordRecord& record) {
    return wordunits(tables, record.wordtext(), record.language);
}

std::vector<WordUnit> wordunits(const LetterTables& tables, std::string_view text, std::int16_t language) {
    if (language < 1 || language > 3) language = LanguageCode::Hebrew;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The counted unit starting at each position (length 0: none), and
    // which positions lie inside one.
    std::vector<std::size_t> unitlength(text.size(), 0);
    std::vector<int> unitvalue(text.size(), 0);
    std::vector<bool> covered(text.size(), false);
    unitscan::scan(tables, language, text, [&](std::size_t at, std::size_t length, int v1, int, int, int) {
        unitlength[at] = length;
        unitvalue[at] = v1;
        for (std::size_t k = at; k < at + length; ++k) covered[k] = true;
    });

    std::vector<WordUnit> units;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {  // a letter of every alphabet, worth nothing: left out
            ++i;
            continue;
        }
        if (unitlength[i] > 0) {
            units.push_back(WordUnit{std::string(text.substr(i, unitlength[i])), true, unitvalue[i]});
            i += unitlength[i];
            continue;
        }
        std::size_t end = i + 1;
        if (language == LanguageCode::Enochian) {
            while (end < text.size() && !covered[end] && text[end] != ' ') ++end;
        } else if (unitscan::pairat(text, i) && !covered[i + 1]) {
            end = i + 2;  // the pair the count tried, which is no unit
        }
        units.push_back(WordUnit{std::string(text.substr(i, end - i)), false, 0});
        i = end;
    }
    return units;
}

std::string unitsline(const std::vector<WordUnit>& units, std::size_t width) {
    std::string counted, uncounted;
    for (const WordUnit& u : units) {
        if (u.counted) {
            if (!counted.empty()) counted += "  ";
            counted += u.text + " " + std::to_string(u.value);
        } else {
            uncounted += (uncounted.empty() ? "not counted: \"" : " \"") + u.text + "\"";
        }
    }
    std::string line = counted;
    if (!counted.empty() && !uncounted.empty()) line += "   ";
    line += uncounted;
    if (line.size() > width) {
        const std::size_t dots = std::min<std::size_t>(width, 3);
        line = line.substr(0, width - dots) + std::string(dots, '.');
    }
    return line;
}

}  // namespace numerika
