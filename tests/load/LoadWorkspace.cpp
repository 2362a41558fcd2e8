// Making the load test's workspaces.
#include "LoadWorkspace.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "analysis/Analyse.h"
#include "platform/Console.h"
#include "records/CommentRecord.h"
#include "records/DataFiles.h"
#include "records/WordRecord.h"
#include "records/IndexRebuild.h"
#include "workspace/Workspace.h"

namespace numerika::load {

namespace fs = std::filesystem;

namespace {


// Replaces any earlier content. A failed open leaves the stream in a failed state and the write
// then does nothing, so the one check afterwards covers both.
void writefile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A small deterministic generator for the cap workspace's words.
struct Lcg {
    std::uint64_t state;
    std::uint32_t next() {
        // Unsigned arithmetic wraps modulo 2 to the 64th by definition, so the same seed gives the
        // same sequence on any platform.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits are used because the low bits of such a generator repeat in short cycles.
        // The shift by 33 leaves 31 bits.
        return static_cast<std::uint32_t>(state >> 33);
    }
    // n must not be 0, as it is the divisor.
    std::size_t below(std::size_t n) { return next() % n; }
};

std::string makeword(Lcg& g) {
    static constexpr std::array<const char*, 31> units{"A", "B", "G", "D", "H", "V", "Z", "Ch", "T", "I", "K",
                                                       "L", "M", "N", "S", "O", "P", "Tz", "Q", "R", "Sh", "Th",
                                                       "E", "F", "U", "X", "Y", "C", "Ph", "Et", "Om"};
    std::string w;
    // One to nine units of at most two characters each, so a word has at most 18 characters.
    const std::size_t n = 1 + g.below(9);
    for (std::size_t i = 0; i < n; ++i) w += units[g.below(units.size())];
    return w.substr(0, WordWidth);
}

// Needs the data files already on disk, and throws at the first group that fails, so no test
// starts on a workspace with partly built indexes.
void rebuildall(const Settings& settings) {
    for (const IndexGroup group : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
        const GroupResult r = rebuildgroup(settings, group, [] { return ArrayMemoryBound; });
        if (r.status != RebuildStatus::Ok) throw std::runtime_error("index rebuild failed: " + r.message);
    }
}

}  // namespace

// root_ is taken from temp_ and here_ from root_, so these members have to stay declared in that
// order in the class.
LoadWorkspace::LoadWorkspace(const std::string& tag) : temp_("load-" + tag) {
    fs::create_directories(root_ / "prog");
    settings_ = Settings{"A:", "C:", (root_ / "prog").string() + "/", ""};
}

// Members are destroyed in reverse order, so here_ goes before temp_, the directory it was set to.
// It is defined here without any work of its own.
LoadWorkspace::~LoadWorkspace() = default;

void LoadWorkspace::fillsample() {
    const WorkspaceReport r = fillworkspace(root_.string() + "/", std::string(NUMERIKA_SOURCE_DIR) + "/data/", "C:");
    if (!r.made) throw std::runtime_error("sample workspace: " + r.message);
    finish();
}

void LoadWorkspace::fillcap() {
    fs::copy_file(fs::path(NUMERIKA_SOURCE_DIR) / "data" / "numerika.scr", root_ / "numerika.scr",
                  fs::copy_options::overwrite_existing);
    // The fixed seed makes each run produce the same words, so a failure can be repeated.
    Lcg g{20261222};
    std::string comments;
    // Runs on through both data files because they share one comment file; starting again at 1 for
    // the second would make its words share lines with the first.
    std::int32_t nextcomment = 1;
    for (const int datafile : {1, 2}) {
        std::string bytes;
        bytes.reserve(WordRecordSize * MaxWordRecords);
        for (int n = 1; n <= MaxWordRecords; ++n) {
            WordRecord w;
            w.setword(makeword(g));
            // The first file alternates, odd records Hebrew and even ones Greek; the second is all
            // Enochian.
            w.language = datafile == 2 ? LanguageCode::Enochian : (n % 2 == 1 ? LanguageCode::Hebrew : LanguageCode::Greek);
            w.setmeaning("MEANING " + std::to_string(n));
            // Locations repeat every thousand records, 1 and 1001 both being "L1", so this key has
            // many ties for the index sort.
            w.setlocation("L" + std::to_string(n % 1000));
            // Comes after the word and language are set, since the stored values must be those of
            // the finished word.
            analyseword(w);
            if (n % 7 == 0) {
                const int lines = 1 + n % 3;
                w.commentstart = nextcomment;
                w.commentcount = static_cast<std::int16_t>(lines);
                for (int k = 0; k < lines; ++k) {
                    const auto c = CommentRecord::fromtext("comment " + std::to_string(k + 1) + " of record " +
                                                           std::to_string(n) + " in file " +
                                                           std::to_string(datafile))
                                       .encode();
                    // Lines are appended in the order they are numbered, which is what makes
                    // commentstart point at the right text.
                    comments.append(reinterpret_cast<const char*>(c.data()), c.size());
                }
                nextcomment += lines;
            }
            const auto b = w.encode();
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        writefile(root_ / std::string(datafilename(datafile)), bytes);
    }
    writefile(root_ / std::string(CommentFileName), comments);
    finish();
}

void LoadWorkspace::fillrecords(const std::vector<WordRecord>& hebrewgreek, const std::vector<WordRecord>& enochian,
                                const std::vector<std::string>& comments) {
    fs::copy_file(fs::path(NUMERIKA_SOURCE_DIR) / "data" / "numerika.scr", root_ / "numerika.scr",
                  fs::copy_options::overwrite_existing);
    for (const int datafile : {1, 2}) {
        std::string bytes;
        for (const WordRecord& w : datafile == 1 ? hebrewgreek : enochian) {
            const auto b = w.encode();
            bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        writefile(root_ / std::string(datafilename(datafile)), bytes);
    }
    std::string lines;
    for (const std::string& line : comments) {
        const auto c = CommentRecord::fromtext(line).encode();
        lines.append(reinterpret_cast<const char*>(c.data()), c.size());
    }
    writefile(root_ / std::string(CommentFileName), lines);
    finish();
}

// The last step of each fill method: the index rebuild at its end reads the data files, so they
// must be written before this is called.
void LoadWorkspace::finish() {
    if (!writesettings(settings_, path(std::string(SettingsFileName))))
        throw std::runtime_error("cannot write the settings");
    // The disk prompts wait for these; the chain never runs them.
    for (const char* program : {"numprint", "numsort", "nummain", "numerika"})
        writefile(root_ / "prog" / program, "#!/bin/sh\n");
    writefile(root_ / "lpt1.out", "");
    writefile(root_ / "com1.out", "");
    rebuildall(settings_);
}

// Nothing in this class creates "no-such-dir", so a file cannot be opened under it; that is how
// LPT2 and COM2 are made absent. The paths for LPT1 and COM1 are files finish() has already
// created empty.
PortDevices LoadWorkspace::devices() const {
    PortDevices d;
    d.lpcommand = "";
    d.lpt1 = {path("lpt1.out")};
    d.lpt2 = {path("no-such-dir/lpt2")};
    d.com1 = path("com1.out");
    d.com2 = path("no-such-dir/com2");
    return d;
}

}  // namespace numerika::load
