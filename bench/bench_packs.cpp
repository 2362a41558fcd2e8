// links: nk_main nk_records nk_platform
// The data-file pack and the comment-file pack on full files: 32767
// Hebrew/Greek records with one in ten marked for deletion, 32767 Enochian
// records, and two comment lines for every word behind as many orphans.
// Each run rebuilds the fixture first (not timed) and includes the fsyncs
// and renames that make the packed files durable.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "main/packs.h"
#include "records/CommentRecord.h"
#include "records/WordRecord.h"

namespace {

using namespace numerika;
namespace fs = std::filesystem;

constexpr int FullFile = 32767;

const fs::path& benchdir() {
    static const fs::path dir = fs::temp_directory_path() / ("nk-bench-packs-" + std::to_string(getpid()));
    return dir;
}

Settings settings() { return Settings{"A:", "C:", "", benchdir().string() + "/"}; }

void writerecords(const fs::path& path, int n, int language, bool withmarks) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(n) * WordRecordSize);
    for (int i = 1; i <= n; ++i) {
        WordRecord w;
        w.setword("WORD" + std::to_string(i));
        w.language = static_cast<std::int16_t>(language);
        w.commentstart = 4 * (i - 1) + 3 + (language == 2 ? 4 * FullFile : 0);  // behind two orphans
        w.commentcount = 2;
        if (withmarks && i % 10 == 0) w.markdeleted();
        const auto b = w.encode();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void makefixture() {
    fs::remove_all(benchdir());
    fs::create_directories(benchdir());
    writerecords(benchdir() / "numerika.dat", FullFile, 1, true);
    writerecords(benchdir() / "numcalls.dat", FullFile, 2, false);
    std::vector<std::uint8_t> lines(static_cast<std::size_t>(8) * FullFile * CommentRecordSize, 'c');
    std::ofstream(benchdir() / "comment.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(lines.data()), static_cast<std::streamsize>(lines.size()));
}

void BM_DataFilePack(benchmark::State& state) {
    PackProgress quiet;
    for (auto _ : state) {
        state.PauseTiming();
        makefixture();
        state.ResumeTiming();
        const PackResult r = packdatafile(settings(), 1, quiet);
        if (!r.ok || r.kept != FullFile - FullFile / 10) state.SkipWithError("pack failed");
    }
    fs::remove_all(benchdir());
}
BENCHMARK(BM_DataFilePack)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommentFilePack(benchmark::State& state) {
    PackProgress quiet;
    for (auto _ : state) {
        state.PauseTiming();
        makefixture();
        state.ResumeTiming();
        const PackResult r = packcommentfile(settings(), quiet);
        if (!r.ok || r.lines != 4 * FullFile) state.SkipWithError("pack failed");
    }
    fs::remove_all(benchdir());
}
BENCHMARK(BM_CommentFilePack)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
