// links: nk_analysis nk_records nk_platform
// find in a counting method the data files do not store, over full data
// files (2 x 32767 records), as a whole process of the built numerika:
// `find --system atbash V` (one pass over numerika.dat counting every word)
// against `find --system hebrew V` (a bisection of the normal-value
// index), the same value for both in each iteration.
// The counters wall_x and cpu_x are the ratios subject / reference (cpu of
// the child processes).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <random>
#include <string>
#include <vector>

#include "fulldata.h"
#include "records/IndexRebuild.h"

extern char** environ;

namespace {

using namespace numerika;

struct FullBase {
    bench::BenchDir workspace{"findmethods"};

    FullBase() {
        bench::writefulldatafiles(workspace, {.longestword = 12,
                                              .shortestmeaning = 4,
                                              .longestmeaning = 30,
                                              .meaningletters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ, ",
                                              .location = "GEN1:1"});
        for (IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian})
            rebuildgroup(workspace.settings, g, [] { return std::size_t{1} << 21; });
    }
};

// CPU seconds of the children waited for so far.
double childcpu() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs numerika with its output to /dev/null; the wall time of the whole
// process and its CPU time.
bench::Times runnumerika(const std::vector<std::string>& args, benchmark::State& state) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const double cpu0 = childcpu();
    const auto w0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("numerika find failed");
    const auto w1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return {childcpu() - cpu0, std::chrono::duration<double>(w1 - w0).count()};
}

void BM_find_computed_method_process(benchmark::State& state) {
    static FullBase base;
    const std::string program = std::string(NUMERIKA_BIN_DIR) + "/numerika";
    const std::string dir = base.workspace.dir.string();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> value(100, 2000);
    bench::Times subject, reference;
    for (auto _ : state) {
        const std::string v = std::to_string(value(rng));
        subject += runnumerika({program, "find", "-C", dir, "--system", "atbash", v}, state);
        reference += runnumerika({program, "find", "-C", dir, "--system", "hebrew", v}, state);
    }
    state.counters["wall_x"] = subject.wall / reference.wall;
    state.counters["cpu_x"] = reference.cpu > 0 ? subject.cpu / reference.cpu : 0;
    state.counters["ref_ms"] = 1000 * reference.wall / static_cast<double>(state.iterations());
    state.counters["subject_ms"] = 1000 * subject.wall / static_cast<double>(state.iterations());
}

BENCHMARK(BM_find_computed_method_process)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
