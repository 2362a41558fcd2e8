// links: nk_main nk_records nk_platform
// The data-file pack and the comment-file pack on full files: 32767
// Hebrew/Greek records with one in ten marked for deletion, 32767 Enochian
// records, and two comment lines for every word behind as many orphans.
// Each run rebuilds the fixture first (not timed) and includes the fsyncs
// and renames that make the packed files durable. The reference of each is
// its durable lower bound: the files read whole, what is kept written in
// one piece to a temporary, fsynced and renamed over the old file. The
// bound is timed in the same iterations, on a fixture of its own, so that
// the ratios (wall_x, cpu_x) compare runs under the same load of the disk;
// its own runs are shown as well.
#include <benchmark/benchmark.h>

#include "benchfiles.h"
#include "main/packs.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"

namespace {

using namespace numerika;
using numerika::bench::BenchDir;

constexpr int FullFile = 32767;
constexpr std::size_t Unlimited = std::size_t{1} << 32;

BenchDir& dir() {
    static BenchDir d("packs");
    return d;
}

std::vector<WordRecord> records(int language, bool withmarks) {
    std::vector<WordRecord> out(FullFile);
    for (int i = 1; i <= FullFile; ++i) {
        WordRecord& w = out[static_cast<std::size_t>(i - 1)];
        w.setword("WORD" + std::to_string(i));
        w.language = static_cast<std::int16_t>(language);
        w.commentstart = 4 * (i - 1) + 3 + (language == 2 ? 4 * FullFile : 0);  // behind two orphans
        w.commentcount = 2;
        if (withmarks && i % 10 == 0) w.markdeleted();
    }
    return out;
}

void makefixture() {
    dir().clear();
    bench::writerecords(dir().path(HebrewGreekFileName), records(1, true));
    bench::writerecords(dir().path(EnochianFileName), records(2, false));
    writefileatomically(dir().path(CommentFileName),
                        std::vector<std::uint8_t>(std::size_t{8} * FullFile * CommentRecordSize, 'c'));
}

WordRecord recordat(const std::vector<std::uint8_t>& bytes, std::size_t k) {
    return WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(bytes.data() + k * WordRecordSize,
                                                                              WordRecordSize));
}

// Runs f on a fresh fixture for each iteration, the set-up not timed.
template <class F>
void onfixture(benchmark::State& state, F&& f) {
    for (auto _ : state) {
        state.PauseTiming();
        makefixture();
        state.ResumeTiming();
        if (!f()) state.SkipWithError("pack failed");
    }
}

// As onfixture for the pack, with its bound run on a fresh fixture after
// each iteration (not in the benchmark's time) for the ratios.
template <class Pack, class Bound>
void besidebound(benchmark::State& state, Pack&& pack, Bound&& bound) {
    bench::Times packs, bounds;
    for (auto _ : state) {
        state.PauseTiming();
        makefixture();
        state.ResumeTiming();
        bool ok = false;
        packs += bench::timed([&] { ok = pack(); });
        state.PauseTiming();
        if (!ok) state.SkipWithError("pack failed");
        makefixture();
        bounds += bench::timed([&] { ok = bound(); });
        if (!ok) state.SkipWithError("reference failed");
        state.ResumeTiming();
    }
    state.counters["wall_x"] = packs.wall / bounds.wall;
    state.counters["cpu_x"] = packs.cpu / bounds.cpu;
    state.counters["ref_ms"] = 1000 * bounds.wall / static_cast<double>(state.iterations());
}

bool datapack() {
    PackProgress quiet;
    const PackResult r = packdatafile(dir().settings, 1, quiet);
    return r.ok && r.kept == FullFile - FullFile / 10;
}

bool datapackbound() {
    const std::string live = dir().path(HebrewGreekFileName);
    const auto in = readfilebytes(live, Unlimited);
    if (!in) return false;
    std::vector<std::uint8_t> kept;
    kept.reserve(in->size());
    for (std::size_t k = 0; k < in->size() / WordRecordSize; ++k)
        if (!recordat(*in, k).isdeleted())
            kept.insert(kept.end(), in->begin() + static_cast<std::ptrdiff_t>(k * WordRecordSize),
                        in->begin() + static_cast<std::ptrdiff_t>((k + 1) * WordRecordSize));
    return writefileatomically(live, kept);
}

bool commentpack() {
    PackProgress quiet;
    const PackResult r = packcommentfile(dir().settings, quiet);
    return r.ok && r.lines == 4 * FullFile;
}

bool commentpackbound() {
    const auto lines = readfilebytes(dir().path(CommentFileName), Unlimited);
    if (!lines) return false;
    std::vector<std::uint8_t> kept;
    kept.reserve(lines->size());
    std::vector<std::uint8_t> files[2];
    std::int32_t next = 1;
    for (int d = 1; d <= 2; ++d) {
        const auto in = readfilebytes(dir().path(datafilename(d)), Unlimited);
        if (!in) return false;
        std::vector<std::uint8_t>& out = files[d - 1];
        out.reserve(in->size());
        for (std::size_t k = 0; k < in->size() / WordRecordSize; ++k) {
            WordRecord w = recordat(*in, k);
            const auto from = static_cast<std::size_t>(w.commentstart - 1) * CommentRecordSize;
            const auto bytes = static_cast<std::size_t>(w.commentcount) * CommentRecordSize;
            kept.insert(kept.end(), lines->begin() + static_cast<std::ptrdiff_t>(from),
                        lines->begin() + static_cast<std::ptrdiff_t>(from + bytes));
            w.commentstart = next;
            next += w.commentcount;
            const auto b = w.encode();
            out.insert(out.end(), b.begin(), b.end());
        }
    }
    return writefileatomically(dir().path(CommentFileName), kept) &&
           writefileatomically(dir().path(HebrewGreekFileName), files[0]) &&
           writefileatomically(dir().path(EnochianFileName), files[1]);
}

void BM_DataFilePack(benchmark::State& state) { besidebound(state, datapack, datapackbound); }
void BM_DataFilePack_reference(benchmark::State& state) { onfixture(state, datapackbound); }
void BM_CommentFilePack(benchmark::State& state) { besidebound(state, commentpack, commentpackbound); }
void BM_CommentFilePack_reference(benchmark::State& state) { onfixture(state, commentpackbound); }
BENCHMARK(BM_DataFilePack)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DataFilePack_reference)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CommentFilePack)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CommentFilePack_reference)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
