// links: nk_sort nk_records nk_platform
// The rebuild of all nine standard indexes for two data files of 32767
// records each (without the program's 4-second wait), against its durable
// lower bound: both files read once, every key sorted with std::sort and
// each of the nine files replaced atomically (fsync and rename). The
// sort-only run shows how much of that bound is making the files durable.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "benchfiles.h"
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
    bench::BenchDir dir{"rebuild"};
    const Settings& settings = dir.settings;

    Workspace() {
        writedata("numerika.dat", 1, 17);
        writedata("numcalls.dat", 2, 23);
    }

    void writedata(const char* name, std::int16_t language, unsigned seed) const {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> value(-200, 3000);
        std::vector<WordRecord> records(FullFile);
        for (int r = 0; r < FullFile; ++r) {
            WordRecord& w = records[static_cast<std::size_t>(r)];
            w.setword(bench::randomword(rng, 2, 14));
            w.setmeaning(bench::randomword(rng, 2, 14));
            w.language = language;
            w.value1 = static_cast<std::int16_t>(value(rng));
            w.value2 = static_cast<std::int16_t>(r % 3 == 0 ? 0 : value(rng));
            w.value3 = static_cast<std::int16_t>(value(rng));
            w.value4 = static_cast<std::int16_t>(value(rng));
        }
        bench::writerecords(settings.dataname(name), records);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

// Reads a data file once and sorts a copy of every key of its group.
template <bool Write>
void reference(const Workspace& w, const char* name, std::span<const RecordField> keys) {
    OpenDataFile file;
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

// Without the writes: how much of the lower bound is making files durable.
void BM_sort_only_reference(benchmark::State& state) { BM_reference<false>(state); }

using bench::Times;
using bench::timed;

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
// the ratios compare runs under the same load of the disk: wall_x and cpu_x
// against the durable lower bound (ref_ms), and sort_only_ref_ms the time of
// reading once and std::sort without writing.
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
        rebuild += t;
        plain += p;
        writing += q;
        state.ResumeTiming();
    }
    state.counters["wall_x"] = rebuild.wall / writing.wall;
    state.counters["cpu_x"] = rebuild.cpu / writing.cpu;
    state.counters["ref_ms"] = 1000 * writing.wall / static_cast<double>(state.iterations());
    state.counters["sort_only_ref_ms"] = 1000 * plain.wall / static_cast<double>(state.iterations());
}

// The durable lower bound: read once, std::sort, each file written with
// its fsync and rename.
void BM_rebuild_nine_indexes_reference(benchmark::State& state) { BM_reference<true>(state); }

BENCHMARK(BM_sort_only_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rebuild_nine_indexes_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rebuild_nine_indexes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
