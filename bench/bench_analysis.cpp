// links: nk_analysis nk_records
// analyseword on a full 30-character word in each language, against the
// same letter tables applied by a straightforward loop: a 256-entry table
// per value for the single letters, a linear look-up for the two-letter
// units, the same rules for pairs and final letters. The reference must
// give the same values, so the two do the same work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/Analyse.h"
#include "analysis/CountingMethods.h"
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

// Every counting method of a word, from its text, in one scan: against one
// analyseword of the same word (how much more the methods cost), and
// against a plain loop over the same letter tables that forms the letters
// as the methods do and adds each method's table, with the same rules
// (the floor).
const std::vector<const numerika::CountingMethod*>& allmethods(std::int16_t language) {
    static const std::array<std::vector<const numerika::CountingMethod*>, 3> methods = [] {
        std::array<std::vector<const numerika::CountingMethod*>, 3> m;
        for (std::int16_t l = 1; l <= 3; ++l) {
            const auto list = numerika::methodsof(l);
            m[static_cast<std::size_t>(l - 1)].assign(list.begin(), list.end());
        }
        return m;
    }();
    return methods[static_cast<std::size_t>(language - 1)];
}

// The plan is made once, as a pass over a file makes it.
void BM_AllMethods(benchmark::State& state, std::int16_t language, const char* text) {
    const auto& methods = allmethods(language);
    const numerika::MethodPlan plan(methods, language);
    std::vector<std::int64_t> values(methods.size());
    for (auto _ : state) {
        std::string_view word(text);
        benchmark::DoNotOptimize(word);
        plan.values(word, values);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK_CAPTURE(BM_AllMethods, hebrew, LanguageCode::Hebrew, HebrewWord);
BENCHMARK_CAPTURE(BM_AllMethods, greek, LanguageCode::Greek, GreekWord);
BENCHMARK_CAPTURE(BM_AllMethods, enochian, LanguageCode::Enochian, EnochianWord);

// The same against one analyseword of the word: what every method costs
// beside the stored values alone.
void BM_MethodsOfAWord(benchmark::State& state, std::int16_t language, const char* text) {
    BM_AllMethods(state, language, text);
}
void BM_MethodsOfAWord_reference(benchmark::State& state, std::int16_t language, const char* text) {
    BM_AnalyseWord(state, language, text);
}
BENCHMARK_CAPTURE(BM_MethodsOfAWord, hebrew, LanguageCode::Hebrew, HebrewWord);
BENCHMARK_CAPTURE(BM_MethodsOfAWord, greek, LanguageCode::Greek, GreekWord);
BENCHMARK_CAPTURE(BM_MethodsOfAWord, enochian, LanguageCode::Enochian, EnochianWord);
BENCHMARK_CAPTURE(BM_MethodsOfAWord_reference, hebrew, LanguageCode::Hebrew, HebrewWord);
BENCHMARK_CAPTURE(BM_MethodsOfAWord_reference, greek, LanguageCode::Greek, GreekWord);
BENCHMARK_CAPTURE(BM_MethodsOfAWord_reference, enochian, LanguageCode::Enochian, EnochianWord);

// The floor: the letters of each word by a 256-entry table and a look at
// the next character, each table method's number added, the rules from
// the standard values; the same values as methodvalues (the words of the
// benchmark are split by blanks only).
struct PlainMethods {
    std::int16_t language;
    std::array<std::uint8_t, 256> letter{};
    std::array<std::uint8_t, 256> firstof{};     // a pair's first character: its two seconds
    std::array<std::array<char, 2>, 256> second{};
    std::array<std::array<std::uint8_t, 2>, 256> pair{};
    std::vector<const numerika::CountingMethod*> methods;
    std::vector<std::vector<std::int32_t>> tables;  // by method, by letter (empty for a rule)
    std::vector<std::int32_t> standard;

    explicit PlainMethods(std::int16_t l) : language(l), methods(allmethods(l)) {
        letter.fill(0xFF);
        for (auto& p : pair) p.fill(0xFF);
        // The letters of the transliteration by letter number.
        const char* hebrew[] = {"A", "B", "G", "D", "H", "V", "Z", "Ch", "T", "I", "", "K", "L", "", "M", "", "N",
                                "S", "O", "", "P", "", "Tz", "Q", "R", "Sh", "Th"};
        const char* greek[] = {"A", "B", "G", "D", "E", "Z", "Et", "Th", "I", "K", "L", "M", "N",
                               "X", "O", "P", "R", "S", "T", "U", "Ph", "Ch", "Ps", "Om", "F", "Q"};
        const char* enochian = "BCKGDFAEMIYHLPQNXORZVUST";
        const auto add = [&](std::string_view unit, std::uint8_t n) {
            if (unit.size() == 1) letter[static_cast<unsigned char>(unit[0])] = n;
            if (unit.size() == 2) {
                const auto a = static_cast<unsigned char>(unit[0]);
                const std::size_t at = pair[a][0] == 0xFF ? 0 : 1;
                second[a][at] = unit[1], pair[a][at] = n;
            }
        };
        if (l == LanguageCode::Hebrew) {
            for (std::uint8_t n = 0; n < 27; ++n) add(hebrew[n], n);
            add("U", 5), add("Y", 9), add("J", 9), add("C", 11), add("Ph", 20);
        } else if (l == LanguageCode::Greek) {
            for (std::uint8_t n = 0; n < 26; ++n) add(greek[n], n);
        } else {
            for (std::uint8_t n = 0; n < 24; ++n) add(std::string_view(enochian + n, 1), n);
        }
        for (const auto* m : methods) tables.emplace_back(m->table.begin(), m->table.end());
        standard = tables[0];  // hebrew, Greek standard, Aurum Solis
    }

    void operator()(std::string_view text, std::vector<std::int64_t>& out) const {
        std::int64_t sum[32] = {}, squares = 0, cubes = 0, letters = 0, words = 0, running = 0, building = 0,
                     following = 0, gadol = 0, shemi = 0;
        const auto& gadoltable = language == LanguageCode::Hebrew ? tables[3] : tables[0];
        const auto& shemitable = language == LanguageCode::Hebrew ? tables[18] : tables[0];
        std::uint8_t last = 0xFF;
        bool inword = false;
        const auto endword = [&] {
            if (!inword) return;
            ++words;
            inword = false;
            // The last letter of a Hebrew word counts in its final form.
            if (language == LanguageCode::Hebrew && (last == 11 || last == 14 || last == 16 || last == 20 || last == 22)) {
                for (std::size_t m = 0; m < tables.size(); ++m)
                    if (!tables[m].empty()) sum[m] += tables[m][last - 1] - tables[m][last];
                gadol += gadoltable[last - 1] - gadoltable[last];
                shemi += shemitable[last - 1] - shemitable[last];
            }
            last = 0xFF;
        };
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == ' ') { endword(); continue; }
            inword = true;
            std::uint8_t l = 0xFF;
            if (language != LanguageCode::Enochian && i + 1 < text.size() &&
                static_cast<unsigned char>(text[i + 1]) >= 97) {
                for (int k = 0; k < 2; ++k)
                    if (pair[c][k] != 0xFF && second[c][k] == text[i + 1]) l = pair[c][k];
                ++i;
            } else {
                l = letter[c];
            }
            if (l == 0xFF) continue;
            last = l;
            for (std::size_t m = 0; m < tables.size(); ++m)
                if (!tables[m].empty()) sum[m] += tables[m][l];
            const std::int64_t v = standard[l];
            squares += v * v, cubes += v * v * v, ++letters, following += v * letters, running += v, building += running;
            gadol += gadoltable[l], shemi += shemitable[l];
        }
        endword();
        const std::int64_t s = sum[0];
        for (std::size_t m = 0; m < methods.size(); ++m) {
            using numerika::MethodRule;
            switch (methods[m]->rule) {
                case MethodRule::Table: out[m] = sum[m]; break;
                case MethodRule::WithFinals: out[m] = gadol != s ? gadol : 0; break;
                case MethodRule::Squares: out[m] = squares; break;
                case MethodRule::Cubes: out[m] = cubes; break;
                case MethodRule::NameHidden: out[m] = shemi - s; break;
                case MethodRule::PlusLetters: out[m] = s + letters; break;
                case MethodRule::PlusWords: out[m] = s + words; break;
                case MethodRule::Building: out[m] = building; break;
                case MethodRule::Following: out[m] = following; break;
                case MethodRule::Squared: out[m] = s * s; break;
                case MethodRule::DigitalRoot: out[m] = s <= 0 ? 0 : 1 + (s - 1) % 9; break;
            }
        }
    }
};

void BM_AllMethods_reference(benchmark::State& state, std::int16_t language, const char* text) {
    const PlainMethods plain(language);
    std::vector<std::int64_t> check(plain.methods.size());
    plain(text, check);
    if (check != numerika::methodvalues(plain.methods, numerika::countcp437(text, language)))
        state.SkipWithError("the reference does not give the methods' values");
    std::vector<std::int64_t> values(plain.methods.size());
    for (auto _ : state) {
        std::string_view word(text);
        benchmark::DoNotOptimize(word);
        plain(word, values);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK_CAPTURE(BM_AllMethods_reference, hebrew, LanguageCode::Hebrew, HebrewWord);
BENCHMARK_CAPTURE(BM_AllMethods_reference, greek, LanguageCode::Greek, GreekWord);
BENCHMARK_CAPTURE(BM_AllMethods_reference, enochian, LanguageCode::Enochian, EnochianWord);

}  // namespace

BENCHMARK_MAIN();
