// links: nk_workspace nk_swordread
// The Strong's dictionaries: both imported into a new data base (read,
// taken apart, stored all or nothing, the indexes rebuilt), and both only
// taken apart into words, against the reference that only reads every
// entry of both modules through the SWORD library.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "workspace/ImportLexicon.h"
#include "lexicon/Lexicon.h"
#include "swordread/SwordModule.h"

namespace {

using namespace numerika;

const std::string SwordPath(SystemSwordPath);

void BM_reference_readmodules(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t entries = 0;
        for (const Dictionary& d : dictionaries()) entries += readswordmodule(SwordPath, std::string(d.module)).entries.size();
        if (entries == 0) state.SkipWithError("the Strong's modules are not installed");
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_reference_readmodules)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_readlexicon(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t words = 0;
        for (const Dictionary& d : dictionaries()) words += readlexicon(d, SwordPath).words.size();
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_readlexicon)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_importlexicon(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("nk_bench_lexicon_" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        const LexiconImport r = importlexicon(dir.string() + "/", dictionaries(), SwordPath);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        state.counters["words"] = r.stored.added[0];
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_importlexicon)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
