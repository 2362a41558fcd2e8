// links: nk_workspace nk_swordread
// The Strong's dictionaries: both imported into a new data base (read by
// the reader program, taken apart, stored all or nothing, the indexes
// rebuilt), and both only taken apart into words, against references that
// only read every entry of both modules: the SWORD library's own reading
// entry by entry (zStr, as the reader once did), the reader's reading in
// this process, and the reader program with its pipe.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <cstdlib>
#include <cstring>

#include <lzsscomprs.h>
#include <swconfig.h>
#include <zipcomprs.h>
#include <zstr.h>

#include "lexicon/ModuleReader.h"
#include "workspace/ImportLexicon.h"
#include "lexicon/Lexicon.h"
#include "swordread/SwordModule.h"

namespace {

using namespace numerika;

const std::string SwordPath(SystemSwordPath);

// Every entry of a module by its position in the index through zStr, the
// store behind the library's compressed lexicons.
std::size_t libraryread(const std::string& conffile, const std::string& module) {
    sword::SWConfig conf((SwordPath + "/mods.d/" + conffile + ".conf").c_str());
    auto& section = conf.getSections()[module.c_str()];
    const std::string base = SwordPath + "/" + section["DataPath"].c_str();
    sword::SWCompress* compressor = std::string(section["CompressType"].c_str()) == "ZIP"
                                        ? static_cast<sword::SWCompress*>(new sword::ZipCompress())
                                        : new sword::LZSSCompress();
    sword::zStr store(base.c_str(), 0, 200, compressor);  // zStr deletes the compressor
    const auto count = static_cast<long>(std::filesystem::file_size(base + ".idx") / 8);
    char* key = nullptr;
    char* text = nullptr;
    std::size_t bytes = 0;
    for (long i = 0; i < count; ++i) {
        store.getText(i * 8, &key, &text);
        bytes += text != nullptr ? std::strlen(text) : 0;
    }
    std::free(key);
    std::free(text);
    return bytes;
}

void BM_reference_libraryread(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t bytes = libraryread("strongshebrew", "StrongsHebrew") + libraryread("strongsgreek", "StrongsGreek");
        if (bytes == 0) state.SkipWithError("the Strong's modules are not installed");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_reference_libraryread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_reference_readerprogram(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t entries = 0;
        for (const ModuleText& m : readmodules(SwordPath, {"StrongsHebrew", "StrongsGreek"})) entries += m.entries.size();
        if (entries == 0) state.SkipWithError("the Strong's modules are not installed");
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_reference_readerprogram)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        for (const LexiconRead& r : readlexicons(dictionaries(), SwordPath).dictionaries) words += r.words.size();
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
