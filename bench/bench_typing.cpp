// links: nk_main nk_terminal nk_analysis
// What one key costs while a word is typed on the Analyse screen. Time: the
// update after a key (the word analysed, rows 9 to 11 and the units line
// of row 23 redrawn) against the reference of one analyseword and printing
// the same finished rows, over every prefix of a 29-character Hebrew
// phrase. Bytes: the phrase typed in Hebrew letters into nummain on the
// scripted console, each key's screen change rendered as the terminal
// console would send it, against a full repaint of that screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/Analyse.h"
#include "benchfiles.h"
#include "screenshots.h"
#include "analysis/Transliterate.h"
#include "main/NumMain.h"
#include "main/wordtyping.h"
#include "platform/Keys.h"
#include "platform/ScriptedConsole.h"
#include "platform/terminal/AnsiRenderer.h"
#include "records/Settings.h"

using namespace numerika;
namespace fs = std::filesystem;

namespace {

// "In the beginning God created the heavens", one letter at a time.
const std::vector<std::string> Letters = {"ב", "ר", "א", "ש", "י", "ת", " ", "ב", "ר", "א", " ", "א", "ל",
                                          "ה", "י", "ם", " ", "א", "ת", " ", "ה", "ש", "מ", "י", "ם"};

// The field after each key: the transliteration of the letters so far, blank-padded to 30.
std::vector<std::string> fieldsaftereachkey() {
    std::vector<std::string> fields;
    std::string typed;
    for (const std::string& l : Letters) {
        typed += l;
        std::string field = transliterate(typed, LanguageCode::Hebrew).text;
        field.resize(WordWidth, ' ');
        fields.push_back(field);
    }
    return fields;
}

void BM_KeyUpdate(benchmark::State& state) {
    const auto fields = fieldsaftereachkey();
    ScriptedConsole console;
    WordRecord record;
    record.language = LanguageCode::Hebrew;
    std::size_t k = 0;
    for (auto _ : state) {
        followword(console, standardlettertables(), record, fields[k]);
        benchmark::DoNotOptimize(record.value1);
        k = (k + 1) % fields.size();
    }
}
BENCHMARK(BM_KeyUpdate);

// The reference: one analyseword and the finished rows printed as they are.
void BM_ReferenceAnalyseAndPrint(benchmark::State& state) {
    const auto fields = fieldsaftereachkey();
    std::vector<std::vector<std::string>> rows;  // rows 9, 10, 11 and 23 after each key
    {
        ScriptedConsole console;
        WordRecord record;
        record.language = LanguageCode::Hebrew;
        for (const auto& f : fields) {
            followword(console, standardlettertables(), record, f);
            rows.push_back({console.text(9, 2, 79), console.text(10, 2, 79), console.text(11, 2, 79),
                            console.text(23, 2, 79)});
        }
    }
    ScriptedConsole console;
    WordRecord record;
    record.language = LanguageCode::Hebrew;
    std::size_t k = 0;
    for (auto _ : state) {
        record.setword(fields[k]);
        analyseword(record);
        const auto& r = rows[k];
        console.printat(9, 2, r[0]);
        console.printat(10, 2, r[1]);
        console.printat(11, 2, r[2]);
        console.printat(23, 2, r[3]);
        benchmark::DoNotOptimize(record.value1);
        k = (k + 1) % fields.size();
    }
}
BENCHMARK(BM_ReferenceAnalyseAndPrint);

void BM_ReferenceAnalyseWordOnly(benchmark::State& state) {
    const auto fields = fieldsaftereachkey();
    WordRecord record;
    record.language = LanguageCode::Hebrew;
    std::size_t k = 0;
    for (auto _ : state) {
        record.setword(fields[k]);
        analyseword(record);
        benchmark::DoNotOptimize(record.value1);
        k = (k + 1) % fields.size();
    }
}
BENCHMARK(BM_ReferenceAnalyseWordOnly);

using bench::Shot;

// The screen after each key of the phrase typed into nummain.
std::vector<Shot> screensaftereachkey() {
    const bench::BenchDir workspace("typing");
    const fs::path& dir = workspace.dir;
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    writesettings(Settings{"A:", "C:", dir.string() + "/", ""});
    fs::copy_file(fs::path(__FILE__).parent_path().parent_path() / "data" / "numerika.scr", dir / "numerika.scr");
    std::ofstream("numerika.dat", std::ios::binary).flush();
    std::ofstream("numcalls.dat", std::ios::binary).flush();

    std::vector<Shot> shots;
    auto shoot = [&shots](ScriptedConsole& c) { shots.push_back(bench::shoot(c)); };
    ScriptedConsole console;
    console.key('A').key(key::Enter).check(shoot);  // the empty word field
    for (const std::string& l : Letters) console.typeutf8(l).check(shoot);
    NumMain program(console);
    try {
        program.run();
    } catch (const ScriptExhausted&) {
        // the script ends with the phrase typed
    }
    fs::current_path(old);
    return shots;
}

struct ByteFigures {
    std::size_t keys = 0, largest = 0, total = 0, repaint = 0;
};

ByteFigures measurebytes() {
    const auto shots = screensaftereachkey();
    ByteFigures f;
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const std::size_t b = bench::change(shots[i - 1], shots[i]).size();
        f.largest = std::max(f.largest, b);
        f.total += b;
        ++f.keys;
    }
    if (!shots.empty()) f.repaint = bench::repaint(shots.back()).size();
    return f;
}

const ByteFigures& bytefigures() {
    static const ByteFigures f = measurebytes();
    return f;
}

// The largest change any one key sends, beside a full repaint of the screen.
void BM_BytesOfTheLargestKey(benchmark::State& state) {
    const ByteFigures& f = bytefigures();
    for (auto _ : state) benchmark::DoNotOptimize(f.largest);
    state.counters["bytes"] = static_cast<double>(f.largest);
    state.counters["repaint_bytes"] = static_cast<double>(f.repaint);
    state.counters["mean_bytes"] = f.keys > 0 ? static_cast<double>(f.total) / static_cast<double>(f.keys) : 0.0;
}
BENCHMARK(BM_BytesOfTheLargestKey)->Iterations(1);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) ns[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double key = reporter.ns["BM_KeyUpdate"];
    const double reference = reporter.ns["BM_ReferenceAnalyseAndPrint"];
    const double analyse = reporter.ns["BM_ReferenceAnalyseWordOnly"];
    if (reference > 0 && analyse > 0)
        std::printf("update after a key: %.2f x (one analyseword and the finished rows printed), "
                    "%.1f x analyseword alone\n",
                    key / reference, key / analyse);
    const ByteFigures& f = bytefigures();
    if (f.keys > 0 && f.repaint > 0)
        std::printf("bytes to the terminal per key over %zu keys: largest %zu, mean %.0f; "
                    "full repaint %zu (largest %.3f of it)\n",
                    f.keys, f.largest, static_cast<double>(f.total) / static_cast<double>(f.keys), f.repaint,
                    static_cast<double>(f.largest) / static_cast<double>(f.repaint));
    benchmark::Shutdown();
    return 0;
}
