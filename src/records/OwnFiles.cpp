// The names of the system's own files, checked against a typed output name.
#include "records/OwnFiles.h"

#include <array>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/PrinterPorts.h"  // samefile, resolveddirectory
#include "platform/ProgramLocation.h"
#include "platform/WriterLock.h"
#include "records/FileNames.h"
#include "records/IndexFiles.h"

namespace numerika {

namespace {

// Decides whether a typed output name would land on a file the system itself depends on. The name
// is compared through samefile with each place such a file can stand: the data directory, the
// program directory from the settings and the directory of the running program. Special indexes
// are also matched by extension, so a name not yet in use is covered too.
constexpr std::array<std::string_view, 9> DataFiles{
    HebrewGreekFileName, EnochianFileName, CommentFileName, HebrewGreekPackName, EnochianPackName,
    CommentPackName,     TempIndexName,    PendingPackName, WriterLockFileName,
};
constexpr std::array<std::string_view, 4> Programs{"numerika", "nummain", "numprint", "numsort"};
constexpr std::array<std::string_view, 3> StartFiles{SettingsFileName, ScreenFileName, SortOptionsFileName};

// Only name is folded, and only A to Z, so tail must be given in small letters: "A.SPL" matches
// ".spl", but nothing could match ".SPL".
bool endswithcaseless(std::string_view name, std::string_view tail) {
    if (name.size() < tail.size()) return false;
    name.remove_prefix(name.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

}  // namespace

bool isownfile(const std::string& name, const Settings& settings) {
    auto same = [&](const std::string& own) { return samefile(name, own, true); };
    for (auto f : DataFiles)
        if (same(settings.dataname(f))) return true;
    for (const auto& index : StandardIndexes)
        if (same(settings.dataname(index.filename))) return true;
    // Any special index, saved already or not.
    if (endswithcaseless(name, SpecialIndexExtension) && indatadirectory(name, settings)) return true;
    // Adds the names that lack the extension but that samefile still matches to an existing
    // special index.
    for (const auto& spl : listfiles(settings.dataname(SpecialIndexPattern)))
        if (same(settings.dataname(spl))) return true;
    // May be empty; the checks below then skip this place, since an empty prefix would turn them
    // into tests of the bare name.
    const std::string here = programdirectory();
    for (auto f : StartFiles)
        if (same(std::string(f)) || same(settings.programname(f)) || same(settings.dataname(f)) ||
            (!here.empty() && same(here + std::string(f))))
            return true;
    for (auto p : Programs)
        if (same(settings.programname(p)) || (!here.empty() && same(here + std::string(p)))) return true;
    return false;
}

// The "x" only completes a path inside the data directory; no such file is needed.
bool indatadirectory(const std::string& name, const Settings& settings) {
    return resolveddirectory(name) == resolveddirectory(settings.dataname("x"));
}

}  // namespace numerika
