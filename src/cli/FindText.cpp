// numerika find --meaning / --word: both data files read in one pass each.
#include "cli/FindText.h"

#include <cctype>

#include "analysis/Transliterate.h"
#include "cli/Commands.h"
#include "cli/FoundLines.h"
#include "cli/LiveRecords.h"
#include "cli/TextCodec.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

// Finds stored words by text: findtext checks the options, turns the text asked into the bytes the
// records hold, and puts each live record to meaningholds or wordmatches. Both compare byte by
// byte, so that conversion must come first. Matches are added as they are read, in file and record
// order.
unsigned char upper(char c) { return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c))); }
// Bytes from 0x80 up count as part of a word, so an accented letter of code page 437 does not end
// it. The cast matters: isalnum is undefined for a negative char.
bool wordchar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

bool meaningholds(std::string_view meaning, std::string_view text, bool part) {
    // Also guards front() and back() below, which need a text that is not empty.
    if (text.empty()) return true;
    // Written as a sum because the sizes are unsigned: meaning.size() - text.size() would wrap for
    // a text longer than the meaning.
    for (std::size_t at = 0; at + text.size() <= meaning.size(); ++at) {
        std::size_t i = 0;
        while (i < text.size() && upper(meaning[at + i]) == upper(text[i])) ++i;
        if (i < text.size()) continue;
        if (part) return true;
        // An edge is refused only when word characters meet across it. "LOVE" in "LOVELY LOVE"
        // fails at 0, where E meets L, and the search goes on to match at 7.
        const bool before = at == 0 || !wordchar(meaning[at - 1]) || !wordchar(text.front());
        const std::size_t end = at + text.size();
        const bool after = end == meaning.size() || !wordchar(meaning[end]) || !wordchar(text.back());
        if (before && after) return true;
    }
    return false;
}

bool wordmatches(std::string_view word, std::string_view pattern) {
    // Greedy with one back-up point: linear in practice, no recursion.
    std::size_t w = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (w < word.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == word[w])) {
            ++w, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star takes nothing at first; star and mark record where to resume if that proves
            // too short.
            star = p++;
            mark = w;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one character more. "A*C" on "ABAC": mark moves from 1 to 2
            // to 3, where C matches and both texts end.
            p = star + 1;
            w = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int findtext(const Streams& s, const Arguments& a) {
    const auto meaning = a.value("--meaning");
    const auto word = a.value("--word");
    if ((meaning && word) || !a.operands.empty()) {
        s.complain("--meaning and --word are asked one at a time, with no other value or word");
        return ExitUsage;
    }
    std::optional<std::int16_t> language;
    if (!languageoption(s, a, language)) return ExitUsage;
    // A pattern typed in Hebrew or Greek letters is the stored word: its
    // letters become their Latin units, * and ? pass through as they are.
    Cp437Text wanted;
    if (meaning) {
        wanted = cp437ofutf8(*meaning);
    } else {
        Transliteration t = transliterate(*word, language.value_or(0));
        wanted.bytes = std::move(t.text);
        if (!t.ok) wanted.error = std::move(t.error);
    }
    if (!wanted.error.empty()) {
        s.complain(wanted.error);
        return ExitUsage;
    }
    const auto settings = openforreading(s, a);
    if (!settings) return ExitProblems;
    const bool part = a.has("--part");
    int status = ExitOk;
    FoundLines lines(s, a.has("--json"));
    for (int d = 1; d <= 2; ++d) {
        // Spares reading a file that cannot hold the language. The test inside the pass is still
        // needed, as Hebrew and Greek share data file 1.
        if (language && datafileoflanguage(*language) != d) continue;
        const std::string error = eachliverecord(*settings, d, [&](std::int64_t n, const WordRecord& r) {
            if (language && r.language != *language) return;
            const bool match = meaning ? meaningholds(r.meaningtext(), wanted.bytes, part)
                                       : wordmatches(r.wordtext(), wanted.bytes);
            if (match) lines.add(d, n, r);
        });
        // A file that fails does not stop the other from being read, and matches already added
        // stay in the answer.
        if (!error.empty()) s.complain(error), status = ExitProblems;
    }
    lines.finish();
    return status;
}

}  // namespace numerika::cli
