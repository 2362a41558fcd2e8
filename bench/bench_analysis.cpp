// links: nk_analysis nk_records
// analyseword on a full 30-character word in each language, against the
// same letter tables applied by a straightforward loop: a 256-entry table
// per value for the single letters, a linear look-up for the two-letter
// units, the same rules for pairs and final letters. The reference must
// give the same values, so the two do the same work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "analysis/Analyse.h"
#include "analysis/LetterTables.h"

namespace {

using numerika::LanguageCode;
using numerika::LetterTables;
using numerika::WordRecord;

// Only the language and the word are set here; the four values are left for the analysis under
// test to fill in.
WordRecord wordof(std::int16_t language, const char* text) {
    WordRecord r;
    r.language = language;
    r.setword(text);
    return r;
}

// 30 characters each, with digraphs and blanks where the language has them.
constexpr const char* HebrewWord = "ShLM MLK TzDQ ChKMH PhThBRA SH";
// A small letter marks the second half of a two-letter unit, so Th, Ph, Ch and Om each count as
// one unit.
constexpr const char* GreekWord = "LOGOS ThEOS PhOS ChRISTOS OmEG";
constexpr const char* EnochianWord = "MADRIAX DS PRAF ZODAMRAN CAOSG";

// analyseword writes its results into the record it is given, so each iteration starts from a
// fresh copy. The first DoNotOptimize keeps the compiler from working the result out in advance
// from the constant word, the second keeps the result from being dropped as unused.
void BM_AnalyseWord(benchmark::State& state, std::int16_t language, const char* text) {
    const WordRecord original = wordof(language, text);
    for (auto _ : state) {
        WordRecord r = original;
        benchmark::DoNotOptimize(r);
        numerika::analyseword(r);
        benchmark::DoNotOptimize(r.value1);
    }
}
BENCHMARK_CAPTURE(BM_AnalyseWord, hebrew, LanguageCode::Hebrew, HebrewWord);
BENCHMARK_CAPTURE(BM_AnalyseWord, greek, LanguageCode::Greek, GreekWord);
BENCHMARK_CAPTURE(BM_AnalyseWord, enochian, LanguageCode::Enochian, EnochianWord);

using Table = std::array<std::int16_t, 256>;

template <std::size_t N>
Table bychar(const std::array<char, N>& letters, const std::array<std::int16_t, N>& values) {
    // Characters that are not in the list keep the value 0, so a blank or an unlisted character
    // adds nothing to a sum.
    Table t{};
    // The loop runs from N - 1 down to 0, so for a letter listed twice the lower index is written
    // last and stays. The cast keeps a char above 127 from becoming a negative index.
    for (std::size_t i = N; i-- > 0;) t[static_cast<unsigned char>(letters[i])] = values[i];  // the first one counts
    return t;
}

// The value of the pair at text[i], text[i + 1] in a list of pairs, or -1.
template <std::size_t N, std::size_t M>
int pairvalue(const std::array<char, N>& pairs, const std::array<std::int16_t, M>& values, std::string_view text,
              std::size_t i) {
    // The pairs lie flat in one array, two characters each, so the pair at characters 4 and 5 has
    // the value at index 2. The caller must have made sure that text[i + 1] exists.
    for (std::size_t k = 0; k + 1 < N; k += 2)
        if (pairs[k] == text[i] && pairs[k + 1] == text[i + 1]) return values[k / 2];
    return -1;
}

// The tables are filled once, when the object is made, and the call operator only reads them.
// Members are initialised in the order of their declaration, so t has to stay in front of the
// tables built from it.
struct Straightforward {
    const LetterTables& t = numerika::standardlettertables();
    Table hebrew = bychar(t.hebrewletters, t.hebrewnormal), hebrewfinal = bychar(t.hebrewletters, t.hebrewfinal);
    Table greek = bychar(t.greekletters, t.greekvalue);
    Table aurumsolis = bychar(t.enochianletters, t.enochianaurumsolis), octal = bychar(t.enochianletters, t.enochianoctal),
          engreek = bychar(t.enochianletters, t.enochiangreek), enhebrew = bychar(t.enochianletters, t.enochianhebrew);

    void operator()(WordRecord& r) const {
        const std::string_view text = r.wordtext();
        // A character is the first half of a pair when the next one has a code of 97 ('a') or
        // more.
        const auto pair = [&](std::size_t i) { return i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 97; };
        // A letter is final at the end of the text or before a blank: in "ShLM MLK" both the M at
        // index 3 and the K are final.
        const auto last = [&](std::size_t i) { return i + 1 >= text.size() || text[i + 1] == ' '; };
        int a = 0, b = 0, c = 0, d = 0;
        // The second half of a pair gets a turn of its own in this loop and adds its entry in the
        // single-letter table, which is 0 if it is not listed there.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto ch = static_cast<unsigned char>(text[i]);
            if (r.language == LanguageCode::Enochian) {
                // Enochian has no rule for pairs or final letters; one pass gathers all four sums.
                a += aurumsolis[ch], b += octal[ch], c += engreek[ch], d += enhebrew[ch];
            } else if (r.language == LanguageCode::Hebrew && pair(i)) {
                // The pair ends at i + 1, so that is where the test for a final position is made.
                // An unknown pair gives -1 and is left out of both sums.
                const int n = pairvalue(t.hebrewdigraphs, t.hebrewdigraphnormal, text, i);
                if (n >= 0) a += n, b += last(i + 1) ? pairvalue(t.hebrewdigraphs, t.hebrewdigraphfinal, text, i) : n;
            } else if (r.language == LanguageCode::Hebrew) {
                a += hebrew[ch], b += last(i) ? hebrewfinal[ch] : hebrew[ch];
            } else if (pair(i)) {
                // The max turns the -1 of an unknown pair into 0.
                a += std::max(0, pairvalue(t.greekdigraphs, t.greekdigraphvalue, text, i));
            } else {
                a += greek[ch];
            }
        }
        r.value1 = static_cast<std::int16_t>(a);
        // For Hebrew the second value is kept only where final letters change the sum: sums of 50
        // and 50 store 0, sums of 50 and 530 store 530. For Greek b is never added to and stays 0.
        r.value2 = static_cast<std::int16_t>(r.language == LanguageCode::Hebrew ? (b != a ? b : 0) : b);
        r.value3 = static_cast<std::int16_t>(c);
        r.value4 = static_cast<std::int16_t>(d);
    }
};

void BM_AnalyseWord_reference(benchmark::State& state, std::int16_t language, const char* text) {
    // The tables are built before the loop, so their cost is not part of the measured time.
    const Straightforward analyse;
    const WordRecord original = wordof(language, text);
    WordRecord check = original, expected = original;
    analyse(check);
    numerika::analyseword(expected);
    // The comparison runs once per benchmark, before the timing. A difference marks the run as
    // failed, so no time is reported for a reference that does other work.
    if (check.value1 != expected.value1 || check.value2 != expected.value2 || check.value3 != expected.value3 ||
        check.value4 != expected.value4)
        state.SkipWithError("the reference does not give analyseword's values");
    for (auto _ : state) {
        WordRecord r = original;
        benchmark::DoNotOptimize(r);
        analyse(r);
        benchmark::DoNotOptimize(r.value1);
    }
}
BENCHMARK_CAPTURE(BM_AnalyseWord_reference, hebrew, LanguageCode::Hebrew, HebrewWord);
BENCHMARK_CAPTURE(BM_AnalyseWord_reference, greek, LanguageCode::Greek, GreekWord);
BENCHMARK_CAPTURE(BM_AnalyseWord_reference, enochian, LanguageCode::Enochian, EnochianWord);

}  // namespace

BENCHMARK_MAIN();
