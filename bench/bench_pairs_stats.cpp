// links: nk_cli nk_workspace nk_search nk_records nk_platform
// numerika pairs and numerika stats over full data files (2 x 32767
// records), whole commands run in the process, against one read of both
// data files (every byte, as readfilebytes gives them) measured in the same
// iterations; each in the default method (stored values) and in a counted
// one (atbash: every word counted again). pairs_all_listed lists every
// pair (lines counts them): its time goes with the output.
// The counters wall_x and cpu_x are the ratios subject / reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fulldata.h"
#include "cli/Cli.h"
#include "platform/OutputSink.h"
#include "platform/TextFile.h"

namespace {

using namespace numerika;

struct FullBase {
    bench::BenchDir workspace{"pairs"};
    FullBase() { bench::writefulldatafiles(workspace, {.longestword = 10, .shortestmeaning = 3, .longestmeaning = 20}); }
};

FullBase& base() {
    static FullBase b;
    return b;
}

void run(benchmark::State& state, std::vector<std::string> args) {
    FullBase& b = base();
    args.insert(args.begin() + 1, {"-C", b.workspace.dir.string()});
    const auto here = std::filesystem::current_path();
    bench::Times subject, reference;
    double lines = 0;
    for (auto _ : state) {
        subject += bench::timed([&] {
            MemorySink out, err;
            if (runcli(args, out, err) != 0) state.SkipWithError(err.bytes().c_str());
            lines = static_cast<double>(std::count(out.bytes().begin(), out.bytes().end(), '\n'));
        });
        state.PauseTiming();
        std::filesystem::current_path(here);
        reference += bench::timed([&] {
            for (int d = 1; d <= 2; ++d)
                benchmark::DoNotOptimize(readfilebytes(b.workspace.path(datafilename(d)))->data());
        });
        state.ResumeTiming();
    }
    state.counters["wall_x"] = subject.wall / reference.wall;
    state.counters["cpu_x"] = reference.cpu > 0 ? subject.cpu / reference.cpu : 0;
    state.counters["lines"] = lines;
    state.counters["ref_ms"] = 1000 * reference.wall / static_cast<double>(state.iterations());
}

void BM_pairs_default_method(benchmark::State& state) { run(state, {"pairs", "1000"}); }
void BM_pairs_all_listed(benchmark::State& state) { run(state, {"pairs", "--limit", "0", "--tsv", "100"}); }
void BM_pairs_atbash(benchmark::State& state) { run(state, {"pairs", "--system", "atbash", "3000"}); }
void BM_stats_default_method(benchmark::State& state) { run(state, {"stats"}); }
void BM_stats_one_value(benchmark::State& state) { run(state, {"stats", "--json", "376"}); }
void BM_stats_atbash(benchmark::State& state) { run(state, {"stats", "--system", "atbash"}); }

BENCHMARK(BM_pairs_default_method)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pairs_all_listed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pairs_atbash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stats_default_method)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stats_one_value)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_stats_atbash)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
