// links: nk_cli nk_workspace nk_search nk_records nk_platform
// The command line on full data files (2 x 32767 records), each against a
// reference measured in the same iterations:
//   export (CSV, every record with comment lines, to a file replaced when
//     complete) against writing the same bytes to a file the same way;
//   import of 32767 rows into an empty data base, with the index rebuild,
//     against reading the input and writing the data file once (atomically),
//     and (with_rebuild_wall_x) against that plus the rebuild of the indexes;
//   find of one value in one system against opening the same two files and
//     one positioned read (index entry and record) per bisection probe, and
//     (with_found_wall_x) against that with one more read per word found;
//   check of the whole data base against reading every file once and
//     sorting every key of the nine indexes with std::sort.
// The counters wall_x and cpu_x are the ratios subject / reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/Analyse.h"
#include "benchfiles.h"
#include "cli/Cli.h"
#include "cli/DataBaseCheck.h"
#include "cli/ExportRows.h"
#include "cli/FindValues.h"
#include "platform/StreamFiles.h"
#include "platform/TextFile.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "records/IndexRebuild.h"
#include "records/IndexSort.h"
#include "search/KeySearch.h"

namespace {

using namespace numerika;
namespace fs = std::filesystem;

constexpr int FullFile = 32767;

using bench::Times;
using bench::timed;

void ratios(benchmark::State& state, const Times& subject, const Times& reference) {
    state.counters["wall_x"] = subject.wall / reference.wall;
    state.counters["cpu_x"] = reference.cpu > 0 ? subject.cpu / reference.cpu : 0;
    state.counters["ref_ms"] = 1000 * reference.wall / static_cast<double>(state.iterations());
}

std::string randomword(std::mt19937& rng, std::string_view letters) { return bench::randomword(rng, 2, 12, letters); }

// A full data base: both data files of analysed words, one or two comment
// lines for every record, the nine indexes rebuilt.
struct FullBase {
    bench::BenchDir workspace{"cli"};
    const fs::path& dir = workspace.dir;
    Settings settings;

    FullBase() {
        settings.datapath = dir.string() + "/";
        writesettings(Settings{"A:", "B:", "", ""}, (dir / "numerika.set").string());
        std::mt19937 rng(7);
        std::ofstream data[2] = {std::ofstream(dir / "numerika.dat", std::ios::binary),
                                 std::ofstream(dir / "numcalls.dat", std::ios::binary)};
        std::ofstream comments(dir / "comment.dat", std::ios::binary);
        std::int32_t next = 1;
        for (int d = 0; d < 2; ++d) {
            for (int r = 0; r < FullFile; ++r) {
                WordRecord w;
                w.language = d == 1 ? LanguageCode::Enochian : (r % 4 == 0 ? LanguageCode::Greek : LanguageCode::Hebrew);
                w.setword(randomword(rng, "ABGDHVZTIKLMNSOPQR"));
                w.setmeaning(randomword(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ, "));
                w.setlocation("GEN1:1");
                analyseword(w);
                w.commentstart = next;
                w.commentcount = static_cast<std::int16_t>(1 + r % 2);
                for (int k = 0; k < w.commentcount; ++k) {
                    const auto line = CommentRecord::fromtext("A comment line, \"quoted\", of some length " +
                                                              std::to_string(next++)).encode();
                    comments.write(reinterpret_cast<const char*>(line.data()), static_cast<std::streamsize>(line.size()));
                }
                const auto bytes = w.encode();
                data[d].write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        for (auto& f : data) f.close();
        comments.close();
        for (IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian})
            rebuildgroup(settings, g, [] { return std::size_t{1} << 21; });
    }
};

FullBase& base() {
    static FullBase b;
    return b;
}

void BM_export_csv_with_comments(benchmark::State& state) {
    FullBase& b = base();
    const std::string out = (b.dir / "out" / "export.csv").string();
    fs::create_directories(b.dir / "out");
    MemorySink captured;
    cli::exportrecords(b.settings, {1, 2}, cli::ExportFormat::Csv, false, captured);
    const std::string& bytes = captured.bytes();
    Times subject, reference;
    for (auto _ : state) {
        subject += timed([&] {
            NamedOutputFile file;
            file.open(out);
            const cli::ExportReport r = cli::exportrecords(b.settings, {1, 2}, cli::ExportFormat::Csv, false, file);
            if (!r.ok || !file.finish()) state.SkipWithError("export failed");
        });
        state.PauseTiming();
        reference += timed([&] {
            NamedOutputFile file;
            file.open(out);
            // The same bytes in the export's chunk size.
            for (std::size_t at = 0; at < bytes.size(); at += 64 * 1024)
                file.write(std::string_view(bytes).substr(at, 64 * 1024));
            file.finish();
        });
        state.ResumeTiming();
    }
    state.counters["MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
    ratios(state, subject, reference);
}

void BM_import_32767_rows_with_rebuild(benchmark::State& state) {
    const bench::BenchDir workspace("import");
    const fs::path& dir = workspace.dir;
    fs::create_directories(dir / "db");
    std::mt19937 rng(11);
    std::string csv = "word,language,meaning,location\n";
    for (int r = 0; r < FullFile; ++r)
        csv += randomword(rng, "ABGDHVZTIKLMNSOPQR") + ",hebrew," + randomword(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") +
               ",GEN1:1\n";
    const std::string input = (dir / "words.csv").string();
    writefileatomically(input, std::string_view(csv));
    const std::vector<std::string> args{"import", "-C", (dir / "db").string(), input};
    const fs::path here = fs::current_path();

    Times subject, reference, rebuild;
    Settings refsettings;
    refsettings.datapath = (dir / "ref").string() + "/";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir / "db");
        fs::create_directories(dir / "db");
        writesettings(Settings{"A:", "B:", "", ""}, (dir / "db" / "numerika.set").string());
        state.ResumeTiming();
        subject += timed([&] {
            MemorySink out, err;
            if (runcli(args, out, err) != 0) state.SkipWithError(err.bytes().c_str());
        });
        state.PauseTiming();
        fs::current_path(here);
        reference += timed([&] {
            const auto text = readfilebytes(input);
            std::vector<std::uint8_t> data(static_cast<std::size_t>(FullFile) * WordRecordSize, ' ');
            benchmark::DoNotOptimize(text->data());
            writefileatomically((dir / "reference.dat").string(), data);
        });
        // The rebuild of the grown file's indexes alone, which the import
        // runs after it has stored the words.
        fs::create_directories(dir / "ref");
        fs::copy_file(dir / "db" / "numerika.dat", dir / "ref" / "numerika.dat", fs::copy_options::overwrite_existing);
        rebuild += timed([&] { rebuildgroup(refsettings, IndexGroup::HebrewGreek, [] { return std::size_t{1} << 21; }); });
        state.ResumeTiming();
    }
    ratios(state, subject, reference);
    // Against the reference plus that rebuild: what the import costs beyond
    // the rebuild it must run.
    state.counters["with_rebuild_wall_x"] = subject.wall / (reference.wall + rebuild.wall);
    state.counters["rebuild_ms"] = 1000 * rebuild.wall / static_cast<double>(state.iterations());
}

void BM_find_one_value_one_system(benchmark::State& state) {
    FullBase& b = base();
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> value(0, 2000);
    Times subject, reference, withfound;
    long found = 0;
    int probes = 0;
    for (auto _ : state) {
        const int v = value(rng);
        cli::FindReport report;
        subject += timed([&] { report = cli::findvalue(b.settings, v, 0, numerika::findmethod("aurum-solis", numerika::LanguageCode::Enochian)); });
        state.PauseTiming();
        found += static_cast<long>(report.found.size());
        probes = std::max(probes, report.mostprobes);
        const int n = report.mostprobes;
        // The probes alone, and the probes with one more positioned read for
        // each word found and one for the entry past them (the words must be
        // read to be shown, and the range ends at a record that is not one).
        const auto bisect = [&](std::size_t more) {
            IndexCursor cursor;
            cursor.data().open(b.settings.dataname("numcalls.dat"), OpenMode::ReadOnly);
            cursor.datafile = 2;
            openstandardindex(b.settings, cursor, 5);
            setentrycount(cursor, EntryCountRule::IndexEntries);
            int low = 0, high = cursor.count;
            for (int k = 0; k < n; ++k) {
                const int mid = searchmidpoint(low, high);
                positionedread(cursor, mid);
                (cursor.record.value1 < v ? low : high) = mid;
            }
            for (std::size_t k = 1; k <= more; ++k) positionedread(cursor, std::min<int>(high + static_cast<int>(k), cursor.count));
            benchmark::DoNotOptimize(cursor.record);
        };
        reference += timed([&] { bisect(0); });
        withfound += timed([&] { bisect(report.found.size() + 1); });
        state.ResumeTiming();
    }
    state.counters["probes"] = probes;
    state.counters["found_per_find"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    ratios(state, subject, reference);
    state.counters["with_found_wall_x"] = subject.wall / withfound.wall;
}

void BM_check_full_data_base(benchmark::State& state) {
    FullBase& b = base();
    Times subject, reference;
    for (auto _ : state) {
        subject += timed([&] {
            const cli::CheckReport r = cli::checkdatabase(b.settings);
            if (!r.clean()) state.SkipWithError(r.problems.front().c_str());
        });
        state.PauseTiming();
        reference += timed([&] {
            for (const char* name : {"comment.dat", "hword.idx", "hsng.idx", "hfin.idx", "ewords.idx", "eas.idx",
                                     "eoctal.idx", "egeo.idx", "ehse.idx", "emn.idx"})
                benchmark::DoNotOptimize(readfilebytes(b.settings.dataname(name))->data());
            for (int d = 1; d <= 2; ++d) {
                const auto bytes = readfilebytes(b.settings.dataname(datafilename(d)));
                const std::size_t n = bytes->size() / WordRecordSize;
                std::vector<TextSortEntry> text(n);
                std::vector<ValueSortEntry> values(n);
                const int passes = d == 1 ? 3 : 6;
                for (int p = 0; p < passes; ++p) {
                    const bool istext = p == 0 || (d == 2 && p == 1);
                    const std::size_t at = istext ? (p == 0 ? 0 : 30) : 62 + 2 * static_cast<std::size_t>(d == 1 ? p - 1 : p - 2);
                    for (std::size_t r = 0; r < n; ++r) {
                        const std::uint8_t* rec = bytes->data() + r * WordRecordSize;
                        if (istext) {
                            text[r].recordnumber = static_cast<std::int16_t>(r + 1);
                            std::copy_n(rec + at, 30, text[r].key.begin());
                        } else {
                            values[r] = {static_cast<std::int16_t>(r + 1),
                                         static_cast<std::int16_t>(rec[at] | (rec[at + 1] << 8))};
                        }
                    }
                    if (istext) std::sort(text.begin(), text.end(), TextOrder{});
                    else std::sort(values.begin(), values.end(), ValueOrder{});
                    benchmark::DoNotOptimize(text.data());
                    benchmark::DoNotOptimize(values.data());
                }
            }
        });
        state.ResumeTiming();
    }
    ratios(state, subject, reference);
}

BENCHMARK(BM_export_csv_with_comments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_import_32767_rows_with_rebuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_find_one_value_one_system)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_check_full_data_base)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
