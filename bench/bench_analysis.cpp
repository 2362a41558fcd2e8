// links: nk_analysis nk_records
// analyseword on a full 30-character word in each language, against a
// reference: summing the same 30 bytes through a 256-entry table.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "analysis/Analyse.h"

namespace {

using numerika::LanguageCode;
using numerika::WordRecord;

WordRecord wordof(std::int16_t language, const char* text) {
    WordRecord r;
    r.language = language;
    r.setword(text);
    return r;
}

// 30 characters each, with digraphs and blanks where the language has them.
constexpr const char* HebrewWord = "ShLM MLK TzDQ ChKMH PhThBRA SH";
constexpr const char* GreekWord = "LOGOS ThEOS PhOS ChRISTOS OmEG";
constexpr const char* EnochianWord = "MADRIAX DS PRAF ZODAMRAN CAOSG";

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

void BM_ReferenceTableSum(benchmark::State& state) {
    std::array<std::int16_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 97);
    const WordRecord original = wordof(LanguageCode::Hebrew, HebrewWord);
    for (auto _ : state) {
        WordRecord r = original;
        benchmark::DoNotOptimize(r);
        int total = 0;
        for (const char c : r.word) total += table[static_cast<unsigned char>(c)];
        r.value1 = static_cast<std::int16_t>(total);
        benchmark::DoNotOptimize(r.value1);
    }
}
BENCHMARK(BM_ReferenceTableSum);

}  // namespace

BENCHMARK_MAIN();
