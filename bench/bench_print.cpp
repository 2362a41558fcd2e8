// links: nk_print
// A compact word listing of 32767 records to a disk file, through the
// index and data file as numprint reads them, in word order (the index
// jumps all over the file) and in file order. The reference of each is the
// same listing formatted from the records already in memory, into the same
// kind of file, so the ratio is what reading the files costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "benchfiles.h"
#include "platform/PrinterPorts.h"
#include "platform/ScriptedConsole.h"
#include "print/Listing.h"
#include "print/OpenFilesSource.h"
#include "records/IndexCursor.h"

using namespace numerika;

namespace {

constexpr int Records = 32767;

// The records in memory, served in the order of an index.
struct MemorySource : ListingSource {
    const std::vector<WordRecord>& records;
    const std::vector<std::int16_t>& entries;
    MemorySource(const std::vector<WordRecord>& r, const std::vector<std::int16_t>& e) : records(r), entries(e) {}
    FileStatus readentry(int position, WordRecord& record) override {
        if (position < 1 || position > static_cast<int>(entries.size())) return FileStatus::NoSuchEntry;
        record = records[static_cast<std::size_t>(entries[static_cast<std::size_t>(position - 1)] - 1)];
        return FileStatus::Ok;
    }
    FileStatus readcomment(std::int32_t, CommentRecord&) override { return FileStatus::CommentsPastEnd; }
};

struct BenchFiles {
    bench::BenchDir dir{"print"};
    std::vector<WordRecord> records;
    std::vector<std::int16_t> byword, byfile;

    BenchFiles() {
        std::mt19937 random(7);
        std::vector<std::pair<std::string, int>> words;
        for (int n = 1; n <= Records; ++n) {
            WordRecord r;
            std::string w;
            for (int k = 0; k < 12; ++k) w += static_cast<char>('a' + random() % 26);
            r.setword(w);
            r.setmeaning("MEANING OF " + w);
            r.language = 1;
            r.value1 = static_cast<std::int16_t>(random() % 5000);
            records.push_back(r);
            words.emplace_back(w, n);
        }
        bench::writerecords(dir.path("numerika.dat"), records);
        std::sort(words.begin(), words.end());
        for (const auto& [w, n] : words) byword.push_back(static_cast<std::int16_t>(n));
        byfile.resize(Records);
        std::iota(byfile.begin(), byfile.end(), std::int16_t{1});
        writeindexfile(dir.path("hword.idx"), byword);
        writeindexfile(dir.path("hsng.idx"), byfile);  // stands in for "file order"
    }
};

BenchFiles& files() {
    static BenchFiles f;
    return f;
}

PrintJob compactjob() {
    PrintJob job;
    job.keyname = "Hebrew / Greek Words";
    job.key = RecordField::Word;
    job.format = PrintFormat::Compact;
    job.first = 1;
    job.last = Records;
    job.lowlimit = "a";
    job.highlimit = "z";
    job.title = "Numerika Data Base";
    return job;
}

// One listing per iteration from the source that make() gives.
template <class Make>
void listing(benchmark::State& state, Make&& make) {
    const PrintJob job = compactjob();
    const std::string out = files().dir.path("printout.txt");
    for (auto _ : state) {
        ScriptedConsole keys;  // a fresh one: it counts idle polls
        auto sink = createoutputfile(out);
        auto source = make();
        const ListingResult r = Listing(keys, job, 1, *source, *sink).run();
        sink->finish();
        if (r.records != Records) state.SkipWithError("listing ended early");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
}

// Through numprint's open files, the index given.
void fromfiles(benchmark::State& state, int index) {
    BenchFiles& f = files();
    ScriptedConsole console;
    IndexCursor cursor;
    opendatafile(console, f.dir.settings, cursor, 1, DiskPrompt::Skip);
    openindexfile(console, f.dir.settings, cursor, index);
    CommentFile comments;
    listing(state, [&] { return std::make_unique<OpenFilesSource>(cursor, comments); });
}

void frommemory(benchmark::State& state, const std::vector<std::int16_t>& entries) {
    listing(state, [&] { return std::make_unique<MemorySource>(files().records, entries); });
}

void BM_CompactListingByWord(benchmark::State& state) { fromfiles(state, 1); }
void BM_CompactListingByWord_reference(benchmark::State& state) { frommemory(state, files().byword); }
void BM_CompactListingInFileOrder(benchmark::State& state) { fromfiles(state, 2); }
void BM_CompactListingInFileOrder_reference(benchmark::State& state) { frommemory(state, files().byfile); }

}  // namespace

BENCHMARK(BM_CompactListingByWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactListingByWord_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactListingInFileOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactListingInFileOrder_reference)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
