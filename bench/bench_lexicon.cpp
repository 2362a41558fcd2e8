// links: nk_workspace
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
#include "lexicon/SwordModule.h"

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

namespace fs = std::filesystem;

// Imports both dictionaries from swordpath into a new data base each time.
void importfrom(benchmark::State& state, const std::string& swordpath) {
    const auto dir = fs::temp_directory_path() / ("nk_bench_lexicon_" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        state.ResumeTiming();
        const LexiconImport r = importlexicon(dir.string() + "/", dictionaries(), swordpath);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        state.counters["words"] = r.stored.added[0];
        state.counters["counted"] = r.counted;
    }
    fs::remove_all(dir);
}

// With every installed module: the KJV counted too, when it is there.
void BM_importlexicon(benchmark::State& state) { importfrom(state, SwordPath); }
BENCHMARK(BM_importlexicon)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for the counting: a SWORD directory that names only the
// two dictionaries (their .conf files copied, the modules linked), so the
// import is made without the KJV.
void BM_importlexicon_withoutkjv(benchmark::State& state) {
    const auto sword = fs::temp_directory_path() / ("nk_bench_sword_" + std::to_string(::getpid()));
    fs::remove_all(sword);
    fs::create_directories(sword / "mods.d");
    for (const char* conf : {"strongshebrew.conf", "strongsgreek.conf"})
        fs::copy_file(fs::path(SwordPath) / "mods.d" / conf, sword / "mods.d" / conf);
    fs::create_directory_symlink(fs::path(SwordPath) / "modules", sword / "modules");
    importfrom(state, sword.string());
    fs::remove_all(sword);
}
BENCHMARK(BM_importlexicon_withoutkjv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
