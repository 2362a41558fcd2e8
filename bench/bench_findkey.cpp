// links: nk_search
// findkey on a full data file (32767 records) and its index, by value and by
// word, with the probes per search as counters; the reference is one
// positioned read (one entry and one record), so the ratio printed at the
// end is the cost of a search in reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "search/KeyCompare.h"
#include "search/KeySearch.h"
#include "platform/ScriptedConsole.h"
#include "platform/TextFile.h"
#include "records/IndexCursor.h"

namespace {

using namespace numerika;

// A workspace of 32767 Hebrew records with random words and values, and
// the word and normal-value indexes, written once for the whole run.
struct Workspace {
    std::filesystem::path dir;
    Settings settings;
    std::vector<std::string> words;
    std::vector<int> values;

    Workspace() {
        dir = std::filesystem::temp_directory_path() / ("nk_bench_findkey_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        settings = Settings{"A:", "B:", dir.string() + "/", dir.string() + "/"};
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> letter('A', 'Z'), length(1, 30), value(-32768, 32767);
        std::vector<std::uint8_t> data;
        for (int k = 1; k <= MaxWordRecords; ++k) {
            std::string w;
            for (int i = length(rng); i > 0; --i) w.push_back(static_cast<char>(letter(rng)));
            WordRecord r;
            r.setword(w);
            r.language = LanguageCode::Hebrew;
            r.value1 = static_cast<std::int16_t>(value(rng));
            words.push_back(w);
            values.push_back(r.value1);
            const auto b = r.encode();
            data.insert(data.end(), b.begin(), b.end());
        }
        writefileatomically(settings.dataname("numerika.dat"), data);
        std::vector<std::int16_t> byword(MaxWordRecords), byvalue(MaxWordRecords);
        for (int k = 0; k < MaxWordRecords; ++k) byword[k] = byvalue[k] = static_cast<std::int16_t>(k + 1);
        auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
        std::stable_sort(byword.begin(), byword.end(), [&](int a, int b) {
            std::string x = words[at(a)], y = words[at(b)];
            x.resize(30, ' ');
            y.resize(30, ' ');
            return x < y;
        });
        std::stable_sort(byvalue.begin(), byvalue.end(), [&](int a, int b) { return values[at(a)] < values[at(b)]; });
        writeindexfile(settings.dataname("hword.idx"), byword);
        writeindexfile(settings.dataname("hsng.idx"), byvalue);
    }
    ~Workspace() { std::filesystem::remove_all(dir); }

    void open(IndexCursor& cursor, int index) {
        ScriptedConsole console;
        opendatafile(console, settings, cursor, 1);
        openindexfile(console, settings, cursor, index);
        setentrycount(cursor, EntryCountRule::IndexEntries);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

void report(benchmark::State& state, long probes, int worst, long searches) {
    state.counters["probes_per_search"] = static_cast<double>(probes) / static_cast<double>(searches);
    state.counters["max_probes"] = worst;
}

void BM_FindkeyValue(benchmark::State& state) {
    Workspace& w = workspace();
    IndexCursor cursor;
    w.open(cursor, 2);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<int> keys(4096);
    for (int& k : keys) k = value(rng);
    long probes = 0, searches = 0;
    int worst = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const SearchReport r = findkey(cursor, RecordField::Value1, "", keys[i++ % keys.size()]);
        probes += r.probes;
        worst = std::max(worst, r.probes);
        ++searches;
        benchmark::DoNotOptimize(cursor.record);
    }
    report(state, probes, worst, searches);
}
BENCHMARK(BM_FindkeyValue);

void BM_FindkeyWord(benchmark::State& state) {
    Workspace& w = workspace();
    IndexCursor cursor;
    w.open(cursor, 1);
    std::mt19937 rng(9);
    std::uniform_int_distribution<std::size_t> pick(0, w.words.size() - 1);
    std::vector<std::string> keys;
    // Half stored words (found), half with a letter changed (mostly misses).
    for (int i = 0; i < 4096; ++i) {
        std::string k = w.words[pick(rng)];
        if (i % 2) k.back() = static_cast<char>(k.back() == 'Z' ? 'A' : k.back() + 1);
        keys.push_back(k);
    }
    long probes = 0, searches = 0;
    int worst = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const SearchReport r = findkey(cursor, RecordField::Word, keys[i++ % keys.size()], 0);
        probes += r.probes;
        worst = std::max(worst, r.probes);
        ++searches;
        benchmark::DoNotOptimize(cursor.record);
    }
    report(state, probes, worst, searches);
}
BENCHMARK(BM_FindkeyWord);

void BM_ReferencePositionedRead(benchmark::State& state) {
    Workspace& w = workspace();
    IndexCursor cursor;
    w.open(cursor, 2);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> position(1, MaxWordRecords);
    std::vector<int> positions(4096);
    for (int& p : positions) p = position(rng);
    std::size_t i = 0;
    for (auto _ : state) {
        positionedread(cursor, positions[i++ % positions.size()]);
        benchmark::DoNotOptimize(cursor.record);
    }
}
BENCHMARK(BM_ReferencePositionedRead);

// Prints the runs as usual and keeps their times for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ref = reporter.times.find("BM_ReferencePositionedRead");
    if (ref != reporter.times.end() && ref->second > 0) {
        for (const char* name : {"BM_FindkeyValue", "BM_FindkeyWord"})
            if (const auto t = reporter.times.find(name); t != reporter.times.end())
                std::printf("%s / one positioned read: %.1f\n", name, t->second / ref->second);
    }
    benchmark::Shutdown();
    return 0;
}
