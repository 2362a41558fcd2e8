// links: nk_main
// The scan behind a special index over a full data file (32767 records)
// with 20 terms: word terms (few matches), meaning terms that every record
// matches and value terms. The reference of each reads the same records
// the same way and searches each field for the same terms with a plain
// substring search (or compares the values).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "benchfiles.h"
#include "main/termsearch.h"
#include "records/IndexFiles.h"

namespace {

using namespace numerika;

// 32767 Hebrew records with random words and values; every meaning holds
// one of 20 words, so 20 meaning terms match every record.
struct Workspace {
    bench::BenchDir dir{"termindex"};
    const Settings& settings = dir.settings;

    Workspace() {
        std::mt19937 rng(4321);
        std::uniform_int_distribution<int> letter('A', 'Z'), length(1, 30), value(-32768, 32767), pick(0, 19);
        std::vector<WordRecord> records;
        for (int k = 1; k <= MaxWordRecords; ++k) {
            std::string w;
            for (int i = length(rng); i > 0; --i) w.push_back(static_cast<char>(letter(rng)));
            WordRecord r;
            r.setword(w);
            r.setmeaning("THE MEANING OF " + meaningterm(pick(rng)));
            r.language = LanguageCode::Hebrew;
            r.value1 = static_cast<std::int16_t>(value(rng));
            records.push_back(r);
        }
        bench::writerecords(settings.dataname("numerika.dat"), records);
        writefileatomically(settings.dataname("numcalls.dat"), std::string());
    }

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

// The scan of a special index build: every record read once through the
// data file's buffer, the first term its field holds.
void scan(benchmark::State& state, const std::vector<std::string>& typed, RecordField field) {
    Workspace& w = workspace();
    const std::vector<SpecialTerm> terms = prepareterms(typed, field);
    std::size_t found = 0;
    for (auto _ : state) {
        OpenDataFile data;
        data.open(w.settings.dataname("numerika.dat"), OpenMode::ReadOnly);
        const SpecialScan result = scanspecial(data, MaxWordRecords, field, terms);
        found = result.matches.size();
        benchmark::DoNotOptimize(result.matches.data());
    }
    state.counters["matches"] = static_cast<double>(found);
}

// The reference: the same records read the same way, each field searched
// for the same terms with a plain substring search (values compared).
void plainsearch(benchmark::State& state, const std::vector<std::string>& typed, RecordField field) {
    Workspace& w = workspace();
    const std::vector<SpecialTerm> terms = prepareterms(typed, field);
    std::size_t found = 0;
    for (auto _ : state) {
        OpenDataFile data;
        data.open(w.settings.dataname("numerika.dat"), OpenMode::ReadOnly);
        std::vector<SpecialMatch> matches;
        WordRecord r;
        for (int k = 1; k <= MaxWordRecords; ++k) {
            data.read(k, r);
            const std::string_view text = field == RecordField::Word ? std::string_view(r.word.data(), r.word.size())
                                                                     : std::string_view(r.meaning.data(), r.meaning.size());
            for (std::size_t t = 0; t < terms.size(); ++t) {
                const bool hit = istextfield(field) ? text.find(terms[t].text) != std::string_view::npos
                                                    : r.value1 == terms[t].value;
                if (hit) {
                    matches.push_back({static_cast<std::int16_t>(k), static_cast<int>(t)});
                    break;
                }
            }
        }
        found = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    state.counters["matches"] = static_cast<double>(found);
}

void BM_ScanWord20Terms(benchmark::State& state) { scan(state, wordterms(), RecordField::Word); }
void BM_ScanWord20Terms_reference(benchmark::State& state) { plainsearch(state, wordterms(), RecordField::Word); }
void BM_ScanMeaning20TermsAllMatch(benchmark::State& state) { scan(state, meaningterms(), RecordField::Meaning); }
void BM_ScanMeaning20TermsAllMatch_reference(benchmark::State& state) {
    plainsearch(state, meaningterms(), RecordField::Meaning);
}
void BM_ScanValue20Terms(benchmark::State& state) { scan(state, valueterms(), RecordField::Value1); }
void BM_ScanValue20Terms_reference(benchmark::State& state) { plainsearch(state, valueterms(), RecordField::Value1); }
BENCHMARK(BM_ScanWord20Terms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanWord20Terms_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanMeaning20TermsAllMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanMeaning20TermsAllMatch_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanValue20Terms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanValue20Terms_reference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
