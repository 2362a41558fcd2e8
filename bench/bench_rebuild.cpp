// links: nk_sort nk_records nk_platform
// The rebuild of all nine standard indexes for two data files of 32767
// records each (without the program's 4-second wait), against a reference
// that reads both files once and sorts every key with std::sort. A second
// reference also writes the nine index files the same way (each replaced
// atomically with its fsyncs), so the ratio against it leaves out the cost
// of making the files durable, which both must pay.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/Console.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"
#include "records/IndexSort.h"
#include "records/IndexRebuild.h"

namespace {

using namespace numerika;

constexpr int FullFile = 32767;
constexpr std::size_t Memory = ArrayMemoryBound;  // what the terminal console offers

// A directory with "numerika.dat" and "numcalls.dat" of random words and
// values, removed at the end of the run.
struct Workspace {
    std::filesystem::path dir;
    Settings settings;

    Workspace() {
        dir = std::filesystem::temp_directory_path() / ("nk_bench_rebuild_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings.datapath = dir.string() + "/";
        writedata("numerika.dat", 1, 17);
        writedata("numcalls.dat", 2, 23);
    }
    ~Workspace() { std::filesystem::remove_all(dir); }

    void writedata(const char* name, std::int16_t language, unsigned seed) const {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> letter('A', 'Z'), length(2, 14), value(-200, 3000);
        std::ofstream out(dir / name, std::ios::binary);
        for (int r = 0; r < FullFile; ++r) {
            WordRecord w;
            std::string word, meaning;
            for (int n = length(rng); n > 0; --n) word.push_back(static_cast<char>(letter(rng)));
            for (int n = length(rng); n > 0; --n) meaning.push_back(static_cast<char>(letter(rng)));
            w.setword(word);
            w.setmeaning(meaning);
            w.language = language;
            w.value1 = static_cast<std::int16_t>(value(rng));
            w.value2 = static_cast<std::int16_t>(r % 3 == 0 ? 0 : value(rng));
            w.value3 = static_cast<std::int16_t>(value(rng));
            w.value4 = static_cast<std::int16_t>(value(rng));
            const auto bytes = w.encode();
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

// Reads a data file once and sorts a copy of every key of its group.
template <bool Write>
void reference(const Workspace& w, const char* name, std::span<const RecordField> keys) {
    DataFile file;
    file.open(w.settings.dataname(name), OpenMode::ReadOnly);
    const auto n = static_cast<std::size_t>(file.count());
    std::vector<WordRecord> records(n);
    for (std::size_t r = 0; r < n; ++r) file.read(static_cast<std::int64_t>(r + 1), records[r]);
    std::vector<std::int16_t> entries;
    for (const RecordField key : keys) {
        if (key == RecordField::Word || key == RecordField::Meaning) {
            std::vector<TextSortEntry> a(n);
            for (std::size_t r = 0; r < n; ++r)
                a[r] = {static_cast<std::int16_t>(r + 1), key == RecordField::Word ? records[r].word : records[r].meaning};
            std::sort(a.begin(), a.end(), TextOrder{});
            entries.resize(n);
            for (std::size_t i = 0; i < n; ++i) entries[i] = a[i].recordnumber;
        } else {
            std::vector<ValueSortEntry> a;
            a.reserve(n);
            for (std::size_t r = 0; r < n; ++r) {
                const WordRecord& x = records[r];
                const std::int16_t v = key == RecordField::Value1   ? x.value1
                                       : key == RecordField::Value2 ? x.value2
                                       : key == RecordField::Value3 ? x.value3
                                                                 : x.value4;
                if (std::string_view(name) == "numerika.dat" && key == RecordField::Value2 && v == 0) continue;
                a.push_back({static_cast<std::int16_t>(r + 1), v});
            }
            std::sort(a.begin(), a.end(), ValueOrder{});
            entries.resize(a.size());
            for (std::size_t i = 0; i < a.size(); ++i) entries[i] = a[i].recordnumber;
        }
        benchmark::DoNotOptimize(entries.data());
        if constexpr (Write) writeindexfile(w.settings.dataname("reference.idx"), entries);
    }
}

template <bool Write>
void BM_reference(benchmark::State& state) {
    Workspace& w = workspace();
    constexpr RecordField hebrew[] = {RecordField::Word, RecordField::Value1, RecordField::Value2};
    constexpr RecordField enochian[] = {RecordField::Word,   RecordField::Meaning, RecordField::Value1,
                                     RecordField::Value2, RecordField::Value3,  RecordField::Value4};
    for (auto _ : state) {
        reference<Write>(w, "numerika.dat", hebrew);
        reference<Write>(w, "numcalls.dat", enochian);
    }
}

void BM_reference_read_once_stdsort(benchmark::State& state) { BM_reference<false>(state); }

struct Times {
    double cpu = 0, wall = 0;
};

template <class F>
Times timed(F&& f) {
    const std::clock_t c0 = std::clock();
    const auto w0 = std::chrono::steady_clock::now();
    f();
    const auto w1 = std::chrono::steady_clock::now();
    return {static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC, std::chrono::duration<double>(w1 - w0).count()};
}

void references(const Workspace& w, Times& plain, Times& writing) {
    constexpr RecordField hebrew[] = {RecordField::Word, RecordField::Value1, RecordField::Value2};
    constexpr RecordField enochian[] = {RecordField::Word,   RecordField::Meaning, RecordField::Value1,
                                     RecordField::Value2, RecordField::Value3,  RecordField::Value4};
    plain = timed([&] {
        reference<false>(w, "numerika.dat", hebrew);
        reference<false>(w, "numcalls.dat", enochian);
    });
    writing = timed([&] {
        reference<true>(w, "numerika.dat", hebrew);
        reference<true>(w, "numcalls.dat", enochian);
    });
}

// The rebuild, with the references timed in between its iterations so that
// the ratios compare runs under the same conditions: cpu_x and wall_x
// against reading once and std::sort, write_cpu_x and write_wall_x against
// the same plus writing the nine files atomically.
void BM_rebuild_nine_indexes(benchmark::State& state) {
    Workspace& w = workspace();
    const MemoryMeasure memory = [] { return Memory; };
    Times rebuild, plain, writing;
    for (auto _ : state) {
        const Times t = timed([&] {
            for (IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
                const GroupResult r = rebuildgroup(w.settings, g, memory);
                if (r.status != RebuildStatus::Ok) state.SkipWithError(r.message.c_str());
            }
        });
        state.PauseTiming();
        Times p, q;
        references(w, p, q);
        rebuild.cpu += t.cpu, rebuild.wall += t.wall;
        plain.cpu += p.cpu, plain.wall += p.wall;
        writing.cpu += q.cpu, writing.wall += q.wall;
        state.ResumeTiming();
    }
    state.counters["cpu_x"] = rebuild.cpu / plain.cpu;
    state.counters["wall_x"] = rebuild.wall / plain.wall;
    state.counters["write_cpu_x"] = rebuild.cpu / writing.cpu;
    state.counters["write_wall_x"] = rebuild.wall / writing.wall;
}
void BM_reference_read_once_stdsort_and_write(benchmark::State& state) { BM_reference<true>(state); }

BENCHMARK(BM_reference_read_once_stdsort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_read_once_stdsort_and_write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rebuild_nine_indexes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
