// links: nk_print
// A compact word listing of 32767 records to a disk file, through the
// index and data file as numprint reads them, against a reference that
// writes the same number of bytes to a file in 64 KiB blocks. A second
// case lists in file order, to show what the index's random order costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/PrinterPorts.h"
#include "platform/ScriptedConsole.h"
#include "platform/TextFile.h"
#include "print/Listing.h"
#include "print/OpenFilesSource.h"
#include "records/IndexCursor.h"

using namespace numerika;

namespace {

constexpr int Records = 32767;

struct BenchFiles {
    std::filesystem::path dir;
    Settings settings;
    std::size_t outputbytes = 0;

    BenchFiles() {
        std::string t = (std::filesystem::temp_directory_path() / "nkbenchprint.XXXXXX").string();
        dir = ::mkdtemp(t.data());
        settings.datapath = dir.string() + "/";
        std::mt19937 random(7);
        std::vector<std::pair<std::string, int>> words;
        std::string data;
        for (int n = 1; n <= Records; ++n) {
            WordRecord r;
            std::string w;
            for (int k = 0; k < 12; ++k) w += static_cast<char>('a' + random() % 26);
            r.setword(w);
            r.setmeaning("MEANING OF " + w);
            r.language = 1;
            r.value1 = static_cast<std::int16_t>(random() % 5000);
            const auto bytes = r.encode();
            data.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            words.emplace_back(w, n);
        }
        writefileatomically(settings.dataname("numerika.dat"), data);
        std::sort(words.begin(), words.end());
        std::vector<std::int16_t> byword, byfile(Records);
        for (const auto& [w, n] : words) byword.push_back(static_cast<std::int16_t>(n));
        std::iota(byfile.begin(), byfile.end(), std::int16_t{1});
        writeindexfile(settings.dataname("hword.idx"), byword);
        writeindexfile(settings.dataname("hsng.idx"), byfile);  // stands in for "file order"
    }
    ~BenchFiles() { std::filesystem::remove_all(dir); }
};

BenchFiles& files() {
    static BenchFiles f;
    return f;
}

void listing(benchmark::State& state, int index) {
    BenchFiles& f = files();
    ScriptedConsole console;
    IndexCursor cursor;
    opendatafile(console, f.settings, cursor, 1, DiskPrompt::Skip);
    openindexfile(console, f.settings, cursor, index);
    CommentFile comments;
    PrintJob job;
    job.keychoice = 1;
    job.key = RecordField::Word;
    job.format = FormatCompact;
    job.first = 1;
    job.last = Records;
    job.lowlimit = "a";
    job.highlimit = "z";
    job.title = "Numerika Data Base";
    const std::string out = f.settings.dataname("printout.txt");
    for (auto _ : state) {
        ScriptedConsole keys;  // a fresh one: it counts idle polls
        auto sink = createoutputfile(out);
        OpenFilesSource source(cursor, comments);
        Listing l(keys, job, 1, source, *sink);
        const ListingResult r = l.run();
        sink->finish();
        if (r.records != Records) state.SkipWithError("listing ended early");
    }
    f.outputbytes = static_cast<std::size_t>(std::filesystem::file_size(out));
    state.counters["bytes"] = static_cast<double>(f.outputbytes);
}

void BM_CompactListingByWord(benchmark::State& state) { listing(state, 1); }
void BM_CompactListingInFileOrder(benchmark::State& state) { listing(state, 2); }

void BM_ReferenceWriteSameBytes(benchmark::State& state) {
    BenchFiles& f = files();
    const std::size_t total = f.outputbytes ? f.outputbytes : std::size_t{6'300'000};
    const std::string block(64 * 1024, 'x');
    const std::string out = f.settings.dataname("reference.txt");
    for (auto _ : state) {
        auto sink = createoutputfile(out);
        for (std::size_t done = 0; done < total; done += block.size())
            sink->write(std::string_view(block).substr(0, std::min(block.size(), total - done)));
        sink->finish();
    }
}

}  // namespace

BENCHMARK(BM_CompactListingByWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactListingInFileOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceWriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
