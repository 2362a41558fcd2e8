// What must hold of a workspace's files after any sequence of keys: every
// record's fields valid, every comment pointer inside "comment.dat" and no
// two words sharing comment lines, special indexes well formed and inside
// their data files, no pack left half done, and standard indexes equal to a
// reference sort of their data files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/Settings.h"
#include "records/IndexPasses.h"

namespace numerika::load {

struct FileReport {
    std::vector<std::string> problems;  // one line each, naming file and record
    std::int64_t records[2] = {0, 0};    // "numerika.dat", "numcalls.dat"
    std::int64_t commentlines = 0;
    std::int64_t commentsinuse = 0;      // lines some word points to
    std::int64_t deleted = 0;            // records carrying the deletion mark
    std::int64_t otherlanguage = 0;      // records whose language belongs to the other file
    std::int64_t specialindexes = 0;
};

// Reads the data, comment and special-index files under settings.datapath.
FileReport checkfiles(const Settings& settings);

// Compares the standard indexes of a group, as they are on disk, with the
// record numbers of its data file sorted by each key (ties by record
// number; "hfin.idx" only the records whose value2 is not 0).
std::vector<std::string> compareindexes(const Settings& settings, IndexGroup group);

}  // namespace numerika::load
