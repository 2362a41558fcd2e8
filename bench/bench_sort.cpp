// links: nk_records
// The index sort on full arrays (32767 entries) of random text and value
// keys, against std::sort with the same ordering on the same input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "records/IndexSort.h"

namespace {

using namespace numerika;

// The largest value a std::int16_t holds, so record numbers 1 to 32767 all fit; a bigger array
// would wrap them in the casts below.
constexpr int FullArray = 32767;

// The fixed seed gives every call the same array, so sorttext and std::sort are timed on identical
// input.
std::vector<TextSortEntry> randomtexts() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> letter('A', 'Z'), length(2, 12);
    std::vector<TextSortEntry> a(FullArray);
    for (int r = 1; r <= FullArray; ++r) {
        auto& e = a[static_cast<std::size_t>(r - 1)];
        e.recordnumber = static_cast<std::int16_t>(r);
        // Blanks first, because the 2 to 12 letters drawn below overwrite only the start of the
        // key.
        e.key.fill(' ');
        const int n = length(rng);
        for (int c = 0; c < n; ++c) e.key[static_cast<std::size_t>(c)] = static_cast<char>(letter(rng));
    }
    return a;
}

// With 32767 entries over 5000 values, each value occurs about 6.5 times on average, so the
// ordering's handling of equal values is exercised too.
std::vector<ValueSortEntry> randomvalues() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> value(1, 5000);  // word totals collide often
    std::vector<ValueSortEntry> a(FullArray);
    for (int r = 1; r <= FullArray; ++r)
        a[static_cast<std::size_t>(r - 1)] = {static_cast<std::int16_t>(r), static_cast<std::int16_t>(value(rng))};
    return a;
}

template <class Entry, class Sort>
void run(benchmark::State& state, const std::vector<Entry>& input, Sort sort) {
    std::vector<Entry> work;
    for (auto _ : state) {
        state.PauseTiming();
        // The sort works in place, so each iteration needs a fresh copy; without it, every pass
        // after the first would time already sorted input. The copy is made while the clock is
        // stopped.
        work = input;
        state.ResumeTiming();
        sort(work);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * FullArray);
}

void BM_sorttext(benchmark::State& state) {
    // The bounds passed are record-style positions 1 and 32767, not vector subscripts from 0.
    run(state, randomtexts(), [](auto& w) { sorttext(1, FullArray, w); });
}
void BM_sorttext_stdsort(benchmark::State& state) {
    run(state, randomtexts(), [](auto& w) { std::sort(w.begin(), w.end(), TextOrder{}); });
}
void BM_sortvalues(benchmark::State& state) {
    run(state, randomvalues(), [](auto& w) { sortvalues(1, FullArray, w); });
}
void BM_sortvalues_stdsort(benchmark::State& state) {
    run(state, randomvalues(), [](auto& w) { std::sort(w.begin(), w.end(), ValueOrder{}); });
}

BENCHMARK(BM_sorttext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorttext_stdsort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sortvalues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sortvalues_stdsort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
