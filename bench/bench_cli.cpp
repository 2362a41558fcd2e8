// links: nk_cli nk_workspace nk_search nk_records nk_platform
// The command line on full data files (2 x 32767 records), each against a
// reference that does the same work in the least way, measured in the same
// iterations:
//   export (CSV, every record with comment lines, to a file replaced when
//     complete) against reading the files whole, formatting each row field
//     by field and writing the same bytes the same way;
//   import of 32767 rows into an empty data base against splitting the
//     same lines, analysing each word, writing the data file once
//     (atomically) and writing its three indexes sorted with std::sort;
//   find of one value in one system against opening the same two files and
//     one positioned read (index entry and record) per bisection probe, and
//     (with_found) against that with one more read per word found;
//   find of 1000 values in every system against the two data files and
//     the six value indexes read whole and bisected in memory;
//   check of the whole data base against reading every file once,
//     recomputing every record's values and every index's order (std::sort)
//     and comparing them with what is stored.
// ref_ms is the reference's time per iteration, X_ref_ms that of a second
// reference X; wall_x and cpu_x are subject / reference.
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
#include "cli/TextCodec.h"
#include "platform/StreamFiles.h"
#include "platform/TextFile.h"
#include "records/CommentRecord.h"
#include "records/IndexFiles.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "records/IndexRebuild.h"
#include "records/IndexSort.h"
#include "search/KeySearch.h"

namespace {

using namespace numerika;
namespace fs = std::filesystem;

// This is also the largest std::int16_t, the type in which the sort entries below hold their
// record numbers.
constexpr int FullFile = 32767;

using bench::Times;
using bench::timed;

// Both times are sums over all iterations, so their quotient needs no division by the count; only
// ref_ms is brought down to one iteration. A cpu_x of 0 means that no CPU time was measured for
// the reference.
void ratios(benchmark::State& state, const Times& subject, const Times& reference) {
    state.counters["wall_x"] = subject.wall / reference.wall;
    state.counters["cpu_x"] = reference.cpu > 0 ? subject.cpu / reference.cpu : 0;
    state.counters["ref_ms"] = 1000 * reference.wall / static_cast<double>(state.iterations());
}

std::string randomword(std::mt19937& rng, std::string_view letters) { return bench::randomword(rng, 2, 12, letters); }

// A full data base: both data files of analysed words, one or two comment
// lines for every record, the nine indexes rebuilt.
struct FullBase {
    // dir refers into workspace, so workspace must be declared, and thereby constructed, first.
    bench::BenchDir workspace{"cli"};
    const fs::path& dir = workspace.dir;
    Settings settings;

    FullBase() {
        settings.datapath = dir.string() + "/";
        writesettings(Settings{"A:", "B:", "", ""}, (dir / "numerika.set").string());
        // The fixed seed gives the same words, and so the same files, on each run with the same
        // library.
        std::mt19937 rng(7);
        std::ofstream data[2] = {std::ofstream(dir / "numerika.dat", std::ios::binary),
                                 std::ofstream(dir / "numcalls.dat", std::ios::binary)};
        std::ofstream comments(dir / "comment.dat", std::ios::binary);
        // Comment lines are numbered from 1, and the numbering runs on from the first data file
        // into the second because both share comment.dat. The first file takes 49150 lines, so the
        // second starts at 49151, which is more than 16 bits with a sign can hold.
        std::int32_t next = 1;
        for (int d = 0; d < 2; ++d) {
            for (int r = 0; r < FullFile; ++r) {
                WordRecord w;
                // In the first file every fourth record, beginning with the first, is Greek and
                // the others are Hebrew; the second file is all Enochian.
                w.language = d == 1 ? LanguageCode::Enochian : (r % 4 == 0 ? LanguageCode::Greek : LanguageCode::Hebrew);
                w.setword(randomword(rng, "ABGDHVZTIKLMNSOPQR"));
                w.setmeaning(randomword(rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ, "));
                w.setlocation("GEN1:1");
                // The language and the word must be set before this call, and the record encoded
                // after it, since the value indexes are built from the results stored in the file.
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
        // The streams hold back their last bytes in a buffer. They must be closed before the
        // rebuild, which opens the files by name and would otherwise miss the end of them.
        for (auto& f : data) f.close();
        comments.close();
        for (IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian})
            rebuildgroup(settings, g, [] { return std::size_t{1} << 21; });
    }
};

FullBase& base() {
    // Built on the first call and shared by the export, find and check benchmarks, so none of them
    // may change its data files or indexes. Each calls it ahead of its loop, which keeps the
    // building out of the measured time. The import has a directory of its own and does not need
    // it.
    static FullBase b;
    return b;
}

// The export's bytes the plain way: both data files and the comment file
// read whole, each row put together field by field (UTF-8 of code page
// 437, quoted where CSV needs it), comment lines joined by a line break.
std::string plainexport(const Settings& settings) {
    const auto comments = readfilebytes(settings.dataname("comment.dat"));
    std::string text;
    for (const std::string_view c : cli::ExportColumns) text += (text.empty() ? "" : ",") + std::string(c);
    text += "\r\n";
    const auto field = [&](std::string_view cp437) { text += "," + cli::csvfield(cli::utf8ofcp437(cp437)); };
    for (int d = 1; d <= 2; ++d) {
        const std::string name(datafilename(d));
        const auto bytes = readfilebytes(settings.dataname(name));
        for (std::size_t r = 0; r < bytes->size() / WordRecordSize; ++r) {
            const WordRecord w = WordRecord::decode(std::span<const std::uint8_t, WordRecordSize>(
                bytes->data() + r * WordRecordSize, WordRecordSize));
            if (w.isdeleted()) continue;
            text += name + "," + std::to_string(r + 1);
            field(cli::languagename(w.language));
            field(w.wordtext());
            field(w.meaningtext());
            field(w.locationtext());
            for (const std::int16_t v : {w.value1, w.value2, w.value3, w.value4}) text += "," + std::to_string(v);
            std::string lines;
            for (std::int32_t k = 0; k < w.commentcount; ++k) {
                const std::size_t at = static_cast<std::size_t>(w.commentstart - 1 + k) * CommentRecordSize;
                const CommentRecord line = CommentRecord::decode(
                    std::span<const std::uint8_t, CommentRecordSize>(comments->data() + at, CommentRecordSize));
                lines += (k > 0 ? "\n" : "") + cli::utf8ofcp437(line.trimmed());
            }
            text += "," + cli::csvfield(lines) + "\r\n";
        }
    }
    return text;
}

void writeplainexport(const Settings& settings, const std::string& path) {
    const std::string text = plainexport(settings);
    NamedOutputFile file;
    file.open(path);
    for (std::size_t at = 0; at < text.size(); at += 64 * 1024) file.write(std::string_view(text).substr(at, 64 * 1024));
    file.finish();
}

// Record numbers of one data file in the order of one key, ties by record
// number, the plain way (std::sort of key copies).
std::vector<std::int16_t> sortedrecords(const std::vector<WordRecord>& records, RecordField key) {
    std::vector<std::int16_t> order;
    for (std::size_t r = 0; r < records.size(); ++r)
        if (key != RecordField::Value2 || records[r].language == LanguageCode::Enochian || records[r].value2 != 0)
            order.push_back(static_cast<std::int16_t>(r + 1));
    const auto text = [&](std::int16_t r) {
        const WordRecord& w = records[static_cast<std::size_t>(r - 1)];
        const auto& f = key == RecordField::Word ? w.word : w.meaning;
        return std::string_view(f.data(), f.size());
    };
    const auto value = [&](std::int16_t r) { return fieldvalue(records[static_cast<std::size_t>(r - 1)], key); };
    const bool istext = key == RecordField::Word || key == RecordField::Meaning;
    std::sort(order.begin(), order.end(), [&](std::int16_t a, std::int16_t b) {
        if (istext) {
            const int c = std::memcmp(text(a).data(), text(b).data(), 30);
            if (c != 0) return c < 0;
        } else if (value(a) != value(b)) {
            return value(a) < value(b);
        }
        return a < b;
    });
    return order;
}

std::vector<WordRecord> decodeall(const std::vector<std::uint8_t>& bytes) {
    std::vector<WordRecord> records;
    records.reserve(bytes.size() / WordRecordSize);
    for (std::size_t r = 0; r < bytes.size() / WordRecordSize; ++r)
        records.push_back(WordRecord::decode(
            std::span<const std::uint8_t, WordRecordSize>(bytes.data() + r * WordRecordSize, WordRecordSize)));
    return records;
}

// The import the plain way: the lines split at their commas (the input
// has no quotes), each word analysed, the data file written once and its
// three indexes sorted and written, each file replaced atomically.
void plainimport(const std::string& input, const Settings& settings) {
    const auto text = readfilebytes(input);
    std::string_view rest(reinterpret_cast<const char*>(text->data()), text->size());
    rest.remove_prefix(rest.find('\n') + 1);  // the header
    std::vector<WordRecord> records;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        std::string_view f[4];
        for (auto& part : f) {
            const std::size_t comma = line.find(',');
            part = line.substr(0, comma);
            line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
        }
        WordRecord w;
        w.language = LanguageCode::Hebrew;
        w.setword(f[0]);
        w.setmeaning(f[2]);
        w.setlocation(f[3]);
        analyseword(w);
        records.push_back(w);
    }
    std::vector<std::uint8_t> bytes(records.size() * WordRecordSize);
    for (std::size_t r = 0; r < records.size(); ++r)
        records[r].encodeinto(std::span<std::uint8_t, WordRecordSize>(bytes.data() + r * WordRecordSize, WordRecordSize));
    writefileatomically(settings.dataname("numerika.dat"), bytes);
    for (const StandardIndex& index : StandardIndexes)
        if (index.datafile == 1) writeindexfile(settings.dataname(index.filename), sortedrecords(records, index.key));
}

// The check the plain way: every file read whole, every record's values
// computed again and compared, every comment pointer tested against the
// comment file, and every index compared with its order made afresh.
bool plaincheck(const Settings& settings) {
    bool clean = true;
    const auto comments = readfilebytes(settings.dataname("comment.dat"));
    const auto lines = static_cast<std::int64_t>(comments->size() / CommentRecordSize);
    std::vector<bool> owned(static_cast<std::size_t>(lines), false);
    for (int d = 1; d <= 2; ++d) {
        const std::vector<WordRecord> records = decodeall(*readfilebytes(settings.dataname(datafilename(d))));
        for (const WordRecord& w : records) {
            WordRecord again = w;
            analyseword(again);
            clean &= again.value1 == w.value1 && again.value2 == w.value2 && again.value3 == w.value3 &&
                     again.value4 == w.value4;
            if (w.commentcount == 0) continue;
            const std::int64_t first = w.commentstart, last = first + w.commentcount - 1;
            clean &= first >= 1 && last <= lines;
            for (std::int64_t k = std::max<std::int64_t>(first, 1); k <= std::min(last, lines); ++k)
                owned[static_cast<std::size_t>(k - 1)] = true;
        }
        for (const StandardIndex& index : StandardIndexes) {
            if (index.datafile != d) continue;
            const IndexRead stored = readindexfile(settings.dataname(index.filename));
            clean &= stored.status == FileStatus::Ok && stored.entries == sortedrecords(records, index.key);
        }
    }
    benchmark::DoNotOptimize(std::count(owned.begin(), owned.end(), false));
    return clean;
}

void BM_export_csv_with_comments(benchmark::State& state) {
    FullBase& b = base();
    const std::string out = (b.dir / "out" / "export.csv").string();
    fs::create_directories(b.dir / "out");
    MemorySink captured;
    cli::exportrecords(b.settings, {1, 2}, cli::ExportFormat::Csv, false, captured);
    const std::string& bytes = captured.bytes();
    if (plainexport(b.settings) != bytes) {
        state.SkipWithError("the reference export gives other bytes");
        return;
    }
    Times subject, reference;
    for (auto _ : state) {
        subject += timed([&] {
            NamedOutputFile file;
            file.open(out);
            const cli::ExportReport r = cli::exportrecords(b.settings, {1, 2}, cli::ExportFormat::Csv, false, file);
            if (!r.ok || !file.finish()) state.SkipWithError("export failed");
        });
        state.PauseTiming();
        reference += timed([&] { writeplainexport(b.settings, out); });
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

    Times subject, reference;
    Settings refsettings;
    refsettings.datapath = (dir / "ref").string() + "/";
    fs::create_directories(dir / "ref");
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
        reference += timed([&] { plainimport(input, refsettings); });
        state.ResumeTiming();
    }
    if (readfilebytes(refsettings.dataname("numerika.dat")) != readfilebytes((dir / "db" / "numerika.dat").string()) ||
        readfilebytes(refsettings.dataname("hsng.idx")) != readfilebytes((dir / "db" / "hsng.idx").string()))
        state.SkipWithError("the reference import wrote other bytes");
    ratios(state, subject, reference);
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
        const auto* aurumsolis = numerika::findmethod("aurum-solis", numerika::LanguageCode::Enochian);
        subject += timed([&] { report = cli::findvalue(b.settings, v, 0, aurumsolis); });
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
    state.counters["with_found_ref_ms"] = 1000 * withfound.wall / static_cast<double>(state.iterations());
}

// 1000 values in every system of both files, as one find answers them,
// against the plain way to the same matches: the two data files and the
// six value indexes read whole, each index bisected with
// std::partition_point on its records' values and read forward.
void BM_find_1000_values_every_system(benchmark::State& state) {
    FullBase& b = base();
    std::mt19937 rng(5);
    std::vector<int> values(1000);
    for (int& v : values) v = std::uniform_int_distribution<int>(1, 2999)(rng);
    Times subject, reference;
    std::size_t ours = 0, theirs = 0;
    for (auto _ : state) {
        ours = theirs = 0;
        subject += timed([&] {
            cli::ValueFinder finder(b.settings, nullptr, values.size());
            for (const int v : values) ours += finder.find(v, 0).found.size();
        });
        state.PauseTiming();
        reference += timed([&] {
            std::vector<WordRecord> records[2];
            for (int d = 1; d <= 2; ++d) records[d - 1] = decodeall(*readfilebytes(b.settings.dataname(datafilename(d))));
            struct Index {
                const std::vector<WordRecord>* records;
                RecordField key;
                std::vector<std::int16_t> entries;
            };
            std::vector<Index> indexes;
            for (const StandardIndex& i : StandardIndexes)
                if (i.key != RecordField::Word && i.key != RecordField::Meaning)
                    indexes.push_back({&records[i.datafile - 1], i.key,
                                       readindexfile(b.settings.dataname(i.filename)).entries});
            std::vector<WordRecord> found;
            for (const int v : values) {
                found.clear();
                for (const Index& i : indexes) {
                    const auto value = [&](std::int16_t e) { return fieldvalue((*i.records)[static_cast<std::size_t>(e - 1)], i.key); };
                    auto at = std::partition_point(i.entries.begin(), i.entries.end(), [&](std::int16_t e) { return value(e) < v; });
                    for (; at != i.entries.end() && value(*at) == v; ++at) found.push_back((*i.records)[static_cast<std::size_t>(*at - 1)]);
                }
                theirs += found.size();
                benchmark::DoNotOptimize(found.data());
            }
        });
        state.ResumeTiming();
    }
    if (ours != theirs) state.SkipWithError("the reference found other matches");
    state.counters["matches"] = static_cast<double>(ours);
    ratios(state, subject, reference);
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
            if (!plaincheck(b.settings)) state.SkipWithError("the reference check found a difference");
        });
        state.ResumeTiming();
    }
    ratios(state, subject, reference);
}

BENCHMARK(BM_export_csv_with_comments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_import_32767_rows_with_rebuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_find_one_value_one_system)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_find_1000_values_every_system)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_check_full_data_base)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
