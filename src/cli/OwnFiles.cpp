// Telling the data base's own files by directory and name.
#include "cli/OwnFiles.h"

#include <string_view>

#include "platform/FileSystem.h"
#include "records/DataFiles.h"
#include "records/IndexFiles.h"

namespace numerika::cli {

namespace {

bool ownname(const std::string& name) {
    // Names compared without case: the directory listing of the programs
    // matches names without case too.
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const std::string_view fixed : {"numerika.set", "numerika.scr", "sortopts.dat", "numpack.pnd"})
        if (lower == fixed) return true;
    for (const std::string_view pattern : {"*.dat", "*.idx", "*.spl", "*.new", "*.tmp", "*.lck", "*.lock"})
        if (wildcardmatch(pattern, lower)) return true;
    return false;
}

}  // namespace

std::string canonicaltarget(const std::string& path) { return canonicalpath(path); }

bool isdatabasefile(const Settings& settings, const std::string& absolute) {
    const std::string dir = directoryof(absolute);
    const std::string datadir = canonicalpath(settings.datapath.empty() ? "." : settings.datapath);
    const std::string here = canonicalpath(".");
    const auto same = [&](const std::string& d) { return directoryof(d + "/x") == dir; };
    const std::string name = basenameof(absolute);
    if (same(here) && name == "numerika.set") return true;
    return same(datadir) && ownname(name);
}

}  // namespace numerika::cli
