// links: nk_main nk_workspace nk_terminal nk_analysis
// Bytes sent to the terminal for what nummain really draws: the main menu's
// highlight moved one item, a record display drawn over the Search screen,
// and "Next" from one record to the next. The screens come from nummain on
// the scripted console over a small workspace; the renderer turns each
// change into bytes in memory, as the terminal console would send them. The
// reference is the changed-cell floor counted from the two screens: one
// cursor position per run of changed cells, each changed cell's UTF-8
// bytes and one colour sequence per change of colour.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "analysis/Analyse.h"
#include "benchfiles.h"
#include "screenshots.h"
#include "main/NumMain.h"
#include "platform/Keys.h"
#include "platform/cp437.h"
#include "platform/ScriptedConsole.h"
#include "platform/terminal/AnsiRenderer.h"
#include "records/CommentFile.h"
#include "records/DataFiles.h"
#include "records/Settings.h"
#include "records/IndexRebuild.h"

using namespace numerika;
namespace fs = std::filesystem;

namespace {

using bench::Shot;
using bench::change;
using bench::shoot;

// The screens before and after each change, taken once from nummain.
struct Screens {
    Shot menu, menumoved, prompt, record, nextrecord;

    Screens() {
        const bench::BenchDir workspace("terminal");
        const fs::path& dir = workspace.dir;
        const fs::path old = fs::current_path();
        fs::current_path(dir);
        makeworkspace(dir);

        ScriptedConsole console;
        console.check([this](ScriptedConsole& c) { menu = shoot(c); });
        console.key(key::Down).check([this](ScriptedConsole& c) { menumoved = shoot(c); });
        console.key(key::Up).key(key::Enter).key('1').check([this](ScriptedConsole& c) { prompt = shoot(c); });
        console.type("ABGD").key(key::Enter);
        console.check([this](ScriptedConsole& c) { record = shoot(c); });
        console.key('N').check([this](ScriptedConsole& c) { nextrecord = shoot(c); });
        NumMain program(console);
        try {
            program.run();
        } catch (const ScriptExhausted&) {
            // the script ends at the second record
        }
        fs::current_path(old);
    }

    // Twenty Hebrew words with two comment lines each, their indexes, the
    // shipped background screen (found beside this source file).
    static void makeworkspace(const fs::path& dir) {
        const Settings settings{"A:", "C:", dir.string() + "/", ""};
        writesettings(settings);
        fs::copy_file(fs::path(__FILE__).parent_path().parent_path() / "data" / "numerika.scr", dir / "numerika.scr");
        OpenDataFile hebrew, enochian;
        CommentFile comments;
        hebrew.open(std::string(HebrewGreekFileName), OpenMode::ReadWriteCreate);
        enochian.open(std::string(EnochianFileName), OpenMode::ReadWriteCreate);
        comments.open(std::string(CommentFileName), OpenMode::ReadWriteCreate);
        const char* words[] = {"ABGD", "AHBH", "ALHIM", "AMN", "ARZ", "BRA", "BRIT", "DBR", "HIH", "IHVH",
                               "KThR", "LILH", "MLK", "MShICh", "NChSh", "OLM", "QDVSh", "RVCh", "ShLVM", "ThVRH"};
        for (const char* w : words) {
            WordRecord r;
            r.setword(w);
            r.setmeaning(std::string("THE MEANING OF ") + w);
            r.setlocation("GEN1:1");
            r.language = LanguageCode::Hebrew;
            analyseword(r);
            r.commentstart = static_cast<std::int32_t>(comments.nextstart());
            r.commentcount = 2;
            comments.write(r.commentstart, CommentRecord::fromtext(std::string("A first comment line on ") + w +
                                                                    ", long enough to fill much of the row."));
            comments.write(r.commentstart + 1, CommentRecord::fromtext("And a second one."));
            std::int64_t number = 0;
            hebrew.append(r, number);
        }
        hebrew.sync();
        comments.sync();
        rebuildgroup(settings, IndexGroup::HebrewGreek, [] { return ArrayMemoryBound; });
        rebuildgroup(settings, IndexGroup::Enochian, [] { return ArrayMemoryBound; });
    }
};

const Screens& screens() {
    static const Screens s;
    return s;
}

// The changed-cell floor of going from one screen to the next.
std::size_t changedcellfloor(const Shot& from, const Shot& to) {
    std::size_t bytes = 0;
    int colour = -1;
    for (int r = 1; r <= ScreenRows; ++r) {
        bool inrun = false;
        for (int c = 1; c <= ScreenCols; ++c) {
            const Cell want = to.cells.get(r, c);
            if (from.cells.get(r, c) == want) {
                inrun = false;
                continue;
            }
            if (!inrun) bytes += ("\x1b[" + std::to_string(r) + ";" + std::to_string(c) + "H").size();
            inrun = true;
            if (want.attr != colour) bytes += sgrfor(want.attr, true).size();
            colour = want.attr;
            std::string glyph;
            cp437::appendutf8(glyph, cp437::drawable(want.ch));
            bytes += glyph.size();
        }
    }
    return bytes;
}

void measure(benchmark::State& state, const Shot& from, const Shot& to) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = change(from, to);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["floor_bytes"] = static_cast<double>(changedcellfloor(from, to));
}

void BM_MenuMoveOneItem(benchmark::State& state) { measure(state, screens().menu, screens().menumoved); }
BENCHMARK(BM_MenuMoveOneItem);

void BM_RecordDisplayOverSearch(benchmark::State& state) { measure(state, screens().prompt, screens().record); }
BENCHMARK(BM_RecordDisplayOverSearch);

void BM_NextRecord(benchmark::State& state) { measure(state, screens().record, screens().nextrecord); }
BENCHMARK(BM_NextRecord);

}  // namespace

BENCHMARK_MAIN();
