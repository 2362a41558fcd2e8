// links: nk_search
// findkey on a full data file (32767 records) and its index, by value and by
// word, with the probes per search as counters. The reference of each is a
// plain binary search for the same keys through the same open files: one
// positioned read (an entry and its record) per probe, then the one found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "benchfiles.h"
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
    // settings refers into dir, so dir must stay the first member.
    bench::BenchDir dir{"findkey"};
    const Settings& settings = dir.settings;
    // Both lists are in record order and start at 0: the word and the value of record k are at
    // index k - 1.
    std::vector<std::string> words;
    std::vector<int> values;

    Workspace() {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> value(-32768, 32767);
        std::vector<WordRecord> records;
        for (int k = 1; k <= MaxWordRecords; ++k) {
            WordRecord r;
            r.setword(bench::randomword(rng, 1, 30));
            r.language = LanguageCode::Hebrew;
            r.value1 = static_cast<std::int16_t>(value(rng));
            // The word is taken back from the record, not from the generator, so the sorting and
            // the search keys use the text as the record gives it.
            words.emplace_back(r.wordtext());
            values.push_back(r.value1);
            records.push_back(r);
        }
        bench::writerecords(settings.dataname("numerika.dat"), records);
        std::vector<std::int16_t> byword(MaxWordRecords), byvalue(MaxWordRecords);
        // Both lists begin as the record numbers 1 to MaxWordRecords in file order, and the sorts
        // below rearrange the numbers, not the records.
        for (int k = 0; k < MaxWordRecords; ++k) byword[k] = byvalue[k] = static_cast<std::int16_t>(k + 1);
        auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
        // Words are compared at the full 30 characters, filled up with blanks, so that a word with
        // and without trailing blanks counts as the same key. The stable sort leaves equal words
        // in the order of their record numbers.
        std::stable_sort(byword.begin(), byword.end(), [&](int a, int b) {
            std::string x = words[at(a)], y = words[at(b)];
            x.resize(30, ' ');
            y.resize(30, ' ');
            return x < y;
        });
        // The values are compared with their sign, so -5 comes before 3, and equal values stay in
        // record order.
        std::stable_sort(byvalue.begin(), byvalue.end(), [&](int a, int b) { return values[at(a)] < values[at(b)]; });
        writeindexfile(settings.dataname("hword.idx"), byword);
        writeindexfile(settings.dataname("hsng.idx"), byvalue);
    }

    // Opens data file 1 with one of the two indexes written above: 1 goes with searches by word, 2
    // with searches by value. The entry count is set last, once the index is open.
    void open(IndexCursor& cursor, int index) {
        ScriptedConsole console;
        opendatafile(console, settings, cursor, 1);
        openindexfile(console, settings, cursor, index);
        setentrycount(cursor, EntryCountRule::IndexEntries);
    }
};

Workspace& workspace() {
    // The first benchmark to call this pays for writing the files, before its timed loop starts;
    // the others find them ready.
    static Workspace w;
    return w;
}

std::vector<int> valuekeys() {
    std::mt19937 rng(7);
    // The keys come from the same range as the stored values but from another seed. With 32767
    // draws out of 65536 possible values, about 39 percent of the keys can be expected to be in
    // the file, so hits and misses are both measured.
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<int> keys(4096);
    for (int& k : keys) k = value(rng);
    return keys;
}

// Half stored words (found), half with a letter changed (mostly misses).
std::vector<std::string> wordkeys(const Workspace& w) {
    std::mt19937 rng(9);
    std::uniform_int_distribution<std::size_t> pick(0, w.words.size() - 1);
    std::vector<std::string> keys;
    for (int i = 0; i < 4096; ++i) {
        std::string k = w.words[pick(rng)];
        // Every second key has its last letter moved on by one, "ABC" to "ABD", with Z going back
        // to A. back() needs a word of at least one character, which is why the stored words are
        // drawn with a lower bound of 1.
        if (i % 2) k.back() = static_cast<char>(k.back() == 'Z' ? 'A' : k.back() + 1);
        keys.push_back(k);
    }
    return keys;
}

// The first position whose record does not come before the key.
template <class Before>
void lowerbound(IndexCursor& cursor, Before&& before) {
    // Positions count from 1, and hi starts on the last entry, not behind it, so a key greater
    // than all the records ends on the last one.
    std::int64_t lo = 1, hi = cursor.recordentries();
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        positionedread(cursor, mid);
        // A record before the key is ruled out together with all in front of it; any other may
        // itself be the answer and stays in the range as hi. mid is always below hi, so the range
        // shrinks at each step: 32767 entries take at most 15 probes.
        if (before(cursor.record)) lo = mid + 1;
        else hi = mid;
    }
    // The position found need not be the one read last, since lo = mid + 1 moves to an entry that
    // has not been looked at.
    positionedread(cursor, lo);
}

// The first counter is the average over all searches, the second the worst single search of the
// run.
void report(benchmark::State& state, long probes, int worst, long searches) {
    state.counters["probes_per_search"] = static_cast<double>(probes) / static_cast<double>(searches);
    state.counters["max_probes"] = worst;
}

void BM_FindkeyValue(benchmark::State& state) {
    Workspace& w = workspace();
    IndexCursor cursor;
    w.open(cursor, 2);
    const std::vector<int> keys = valuekeys();
    long probes = 0, searches = 0;
    int worst = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        // The 4096 keys are used in turn and start again from the first when the run is longer.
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
    // The keys are made before the loop, so neither the random numbers nor the copying of strings
    // is timed.
    const std::vector<std::string> keys = wordkeys(w);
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

void BM_FindkeyValue_reference(benchmark::State& state) {
    IndexCursor cursor;
    workspace().open(cursor, 2);
    // The seed is fixed inside valuekeys, so this run gets the same keys in the same order as
    // BM_FindkeyValue.
    const std::vector<int> keys = valuekeys();
    std::size_t i = 0;
    for (auto _ : state) {
        const int key = keys[i++ % keys.size()];
        // The comparison is strict, so among equal values the search ends on the first in index
        // order.
        lowerbound(cursor, [key](const WordRecord& r) { return r.value1 < key; });
        benchmark::DoNotOptimize(cursor.record);
    }
}
BENCHMARK(BM_FindkeyValue_reference);

void BM_FindkeyWord_reference(benchmark::State& state) {
    IndexCursor cursor;
    workspace().open(cursor, 1);
    const std::vector<std::string> keys = wordkeys(workspace());
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        // Only a result below 0 counts as before the key; an equal word stays in the range, and
        // the first of several equal words is the one read at the end.
        lowerbound(cursor, [&key](const WordRecord& r) { return comparetext(r.wordtext(), key) < 0; });
        benchmark::DoNotOptimize(cursor.record);
    }
}
BENCHMARK(BM_FindkeyWord_reference);

}  // namespace

BENCHMARK_MAIN();
