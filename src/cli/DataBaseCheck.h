// The whole data base checked: partial records, language codes, values
// against analyseword, comment pointers, comment lines owned by no word,
// every standard index against a fresh rebuild, every special index and a
// pending pack. The repair mends what can be mended without deleting a
// record or a comment line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/Settings.h"

namespace numerika::cli {

struct CheckReport {
    std::vector<std::string> problems;  // one a line, each naming its file
    std::int64_t orphanlines = 0;       // comment lines no word points to (not a problem)
    // What --repair may mend.
    bool pendingpack = false;
    std::vector<int> wrongvalues[2];  // record numbers, by data file
    bool staleindexes[2] = {false, false};
    // A data file or comment.dat ending in a partial record: its name and
    // the length of its whole records.
    std::vector<std::pair<std::string, std::int64_t>> partialtails;
    std::vector<std::string> damagedspecial;  // special indexes that cannot be used
    std::vector<std::string> leftovers;       // temporaries no marker needs
    bool clean() const { return problems.empty(); }
};

CheckReport checkdatabase(const Settings& settings);

struct RepairReport {
    std::vector<std::string> done;  // one line a repair
    std::string error;              // "" when every repair succeeded
};

// Under the writer lock: finishes (or undoes) a cut-off pack or import,
// removes the temporaries no marker needs, moves a partial record or line
// at a file's end into a side file beside it (FILE.partial), renames a
// damaged special index to NAME.damaged, recomputes the wrong values, then
// rebuilds the indexes of the data files whose indexes differ from a fresh
// rebuild (checked again after the values changed). Nothing is deleted but
// temporaries.
RepairReport repairdatabase(const Settings& settings);

}  // namespace numerika::cli
