// links: nk_main
// Building a special index over a full data file (32767 records) with 20
// terms: the scan, sort and "temp.idx" for word terms (few matches), for
// meaning terms that every record matches (the largest sort) and for value
// terms, and the whole build screen on the scripted console from the menus
// to "No". The reference is one plain read of every record, so the ratios
// printed at the end are the cost of a build in full-file reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "search/termindexfile.h"
#include "main/searchmenu.h"
#include "shared/SharedBlock.h"
#include "main/termindex.h"
#include "main/termsearch.h"
#include "platform/Keys.h"
#include "platform/ScriptedConsole.h"
#include "platform/TextFile.h"
#include "records/IndexFiles.h"

namespace {

using namespace numerika;

// 32767 Hebrew records with random words and values; every meaning holds
// one of 20 words, so 20 meaning terms match every record.
struct Workspace {
    std::filesystem::path dir;
    Settings settings;

    Workspace() {
        dir = std::filesystem::temp_directory_path() / ("nk_bench_termindex_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        settings = Settings{"A:", "B:", dir.string() + "/", dir.string() + "/"};
        std::mt19937 rng(4321);
        std::uniform_int_distribution<int> letter('A', 'Z'), length(1, 30), value(-32768, 32767), pick(0, 19);
        std::vector<std::uint8_t> data;
        for (int k = 1; k <= MaxWordRecords; ++k) {
            std::string w;
            for (int i = length(rng); i > 0; --i) w.push_back(static_cast<char>(letter(rng)));
            WordRecord r;
            r.setword(w);
            r.setmeaning("THE MEANING OF " + meaningterm(pick(rng)));
            r.language = LanguageCode::Hebrew;
            r.value1 = static_cast<std::int16_t>(value(rng));
            const auto b = r.encode();
            data.insert(data.end(), b.begin(), b.end());
        }
        writefileatomically(settings.dataname("numerika.dat"), data);
        writefileatomically(settings.dataname("numcalls.dat"), std::string());
    }
    ~Workspace() { std::filesystem::remove_all(dir); }

    static std::string meaningterm(int i) { return "TERM" + std::string(1, static_cast<char>('A' + i)); }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

std::vector<std::string> wordterms() {
    // Three-letter runs: each occurs in a few hundred random words.
    std::vector<std::string> t;
    for (int i = 0; i < 20; ++i) t.push_back(std::string{static_cast<char>('A' + i), 'Q', static_cast<char>('Z' - i)});
    return t;
}
std::vector<std::string> meaningterms() {
    std::vector<std::string> t;
    for (int i = 0; i < 20; ++i) t.push_back(Workspace::meaningterm(i));
    return t;
}
std::vector<std::string> valueterms() {
    std::vector<std::string> t;
    for (int i = 0; i < 20; ++i) t.push_back(std::to_string(-32000 + 3200 * i));
    return t;
}

// Scan, sort and write, as the build screen does between the terms and
// the record display.
void build(benchmark::State& state, const std::vector<std::string>& typed, RecordField field) {
    Workspace& w = workspace();
    const std::vector<SpecialTerm> terms = prepareterms(typed, field);
    std::size_t found = 0;
    for (auto _ : state) {
        DataFile data;
        data.open(w.settings.dataname("numerika.dat"), OpenMode::ReadOnly);
        const SpecialScan scan = scanspecial(data, MaxWordRecords, field, terms);
        const std::vector<std::int16_t> entries = sortmatches(scan.matches, terms, field);
        writetempindex(w.settings, entries, makesignature(1, field));
        found = entries.size();
    }
    state.counters["matches"] = static_cast<double>(found);
}

void BM_BuildWord20Terms(benchmark::State& state) { build(state, wordterms(), RecordField::Word); }
BENCHMARK(BM_BuildWord20Terms)->Unit(benchmark::kMillisecond);

void BM_BuildMeaning20TermsAllMatch(benchmark::State& state) { build(state, meaningterms(), RecordField::Meaning); }
BENCHMARK(BM_BuildMeaning20TermsAllMatch)->Unit(benchmark::kMillisecond);

void BM_BuildValue20Terms(benchmark::State& state) { build(state, valueterms(), RecordField::Value1); }
BENCHMARK(BM_BuildValue20Terms)->Unit(benchmark::kMillisecond);

// The build screen from the data file menu to "No", every record matching.
void BM_BuildScreenAllMatch(benchmark::State& state) {
    Workspace& w = workspace();
    std::string line;
    for (const std::string& t : meaningterms()) line += (line.empty() ? "" : ",") + t;
    for (auto _ : state) {
        ScriptedConsole console;
        SharedBlock block;
        block.settings = w.settings;
        setupdefinitions(block);
        SearchScreens screens(console, block);
        connectspecialindexes(screens, console, block);
        console.key('H').key('2').type(line).keys({key::Enter, 'X', 'N', 'R'});
        buildspecialindex(console, block, screens.display());
    }
}
BENCHMARK(BM_BuildScreenAllMatch)->Unit(benchmark::kMillisecond);

void BM_ReferenceReadAllRecords(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        DataFile data;
        data.open(w.settings.dataname("numerika.dat"), OpenMode::ReadOnly);
        WordRecord r;
        for (int k = 1; k <= MaxWordRecords; ++k) data.read(k, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReferenceReadAllRecords)->Unit(benchmark::kMillisecond);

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
    const auto ref = reporter.times.find("BM_ReferenceReadAllRecords");
    if (ref != reporter.times.end() && ref->second > 0) {
        for (const char* name :
             {"BM_BuildWord20Terms", "BM_BuildMeaning20TermsAllMatch", "BM_BuildValue20Terms", "BM_BuildScreenAllMatch"})
            if (const auto t = reporter.times.find(name); t != reporter.times.end())
                std::printf("%s / one read of every record: %.1f\n", name, t->second / ref->second);
    }
    benchmark::Shutdown();
    return 0;
}
