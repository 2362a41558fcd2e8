// links: nk_analysis
// Counting typed text in every method: the first byte picks the language,
// the rest is the text. Typed text and its code page 437 form count alike;
// counting without keeping the words gives the same values, and so does
// each method counted alone; every letter
// is one of its language; and analyseword gives, for any word of at most
// 30 characters, what a plain search of its alphabets gives (each unit
// looked up as a text in the alphabet, as the letter tables describe it).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFiles.h"
#include "analysis/Analyse.h"
#include "analysis/CountingMethods.h"
#include "analysis/LetterTables.h"

using namespace numerika;
using fuzz::require;

namespace {

// The four values of a word by searching its alphabets, one position at a time.
std::array<int, 4> searched(const LetterTables& t, std::int16_t language, std::string_view text) {
    const auto find = [](std::string_view alphabet, std::string_view unit) {
        const auto p = alphabet.find(unit);
        return p == std::string_view::npos ? std::size_t{0} : p + 1;
    };
    std::array<int, 4> v{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool last = i + 1 >= text.size() || text[i + 1] == ' ';
        if (language == LanguageCode::Enochian) {
            if (const auto p = find(alphabet(t.enochianletters), text.substr(i, 1)))
                v[0] += t.enochianaurumsolis[p - 1], v[1] += t.enochianoctal[p - 1], v[2] += t.enochiangreek[p - 1],
                    v[3] += t.enochianhebrew[p - 1];
        } else if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 97) {
            const bool hebrew = language == LanguageCode::Hebrew;
            const auto p = find(hebrew ? alphabet(t.hebrewdigraphs) : alphabet(t.greekdigraphs), text.substr(i, 2));
            if (p == 0) continue;
            const std::size_t k = (p + 1) / 2 - 1;
            const bool pairlast = i + 2 >= text.size() || text[i + 2] == ' ';
            if (hebrew)
                v[0] += t.hebrewdigraphnormal[k], v[1] += pairlast ? t.hebrewdigraphfinal[k] : t.hebrewdigraphnormal[k];
            else v[0] += t.greekdigraphvalue[k];
        } else if (language == LanguageCode::Hebrew) {
            if (const auto p = find(alphabet(t.hebrewletters), text.substr(i, 1)))
                v[0] += t.hebrewnormal[p - 1], v[1] += last ? t.hebrewfinal[p - 1] : t.hebrewnormal[p - 1];
        } else if (const auto p = find(alphabet(t.greekletters), text.substr(i, 1))) {
            v[0] += t.greekvalue[p - 1];
        }
    }
    if (language == LanguageCode::Hebrew && v[1] == v[0]) v[1] = 0;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto language = static_cast<std::int16_t>(1 + data[0] % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto methods = methodsof(language);

    const CountedText typed = counttext(text, language);
    if (typed.ok) {
        require(typed.language == language, "the language asked for is the one counted");
        for (const CountedWord& w : typed.words)
            for (const std::uint8_t l : w.letters)
                require(l < lettercount(language), "every letter is of the language");
        // Without Hebrew letters typed in their own form, the code page 437
        // text counts as the typed one.
        const bool ownforms = text.find("\xd7") != std::string_view::npos ||
                              text.find("\xef\xac") != std::string_view::npos ||
                              text.find("\xef\xad") != std::string_view::npos;  // Hebrew letters, presentation forms
        if (language != LanguageCode::Hebrew || !ownforms)
            require(methodvalues(methods, countcp437(typed.transliteration, language)) == methodvalues(methods, typed),
                    "the transliteration counts as the typed text");
    } else {
        require(!typed.error.empty(), "a refusal says why");
    }

    // The text's bytes as code page 437: both ways of counting agree.
    std::vector<std::int64_t> direct(methods.size(), -1);
    methodvalues(methods, text, language, direct);
    require(direct == methodvalues(methods, countcp437(text, language)), "counting without the words agrees");
    // Each method counted alone gives what it gives among all the others.
    for (std::size_t i = 0; i < methods.size(); ++i) {
        std::int64_t alone = -1;
        methodvalues(methods.subspan(i, 1), text, language, {&alone, 1});
        require(alone == direct[i], "a method alone counts as among all");
    }

    // analyseword against the plain search, on the first 30 bytes.
    WordRecord r;
    r.language = language;
    r.setword(std::string(text.substr(0, std::min<std::size_t>(text.size(), WordWidth))));
    analyseword(r);
    const auto expected = searched(standardlettertables(), language, r.wordtext());
    require(r.value1 == expected[0] && r.value2 == expected[1] && r.value3 == expected[2] && r.value4 == expected[3],
            "analyseword gives the values of the alphabets");
    return 0;
}
