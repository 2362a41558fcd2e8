// The whole data base checked: partial records, language codes, values
// against analyseword, comment pointers, comment lines owned by no word,
// every standard index against a fresh rebuild, every special index and a
// pending pack. The repair mends what can be mended without deleting a
// record or a comment line.
#pragma once

#include <cstdint>
#include <string>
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
    bool clean() const { return problems.empty(); }
};

CheckReport checkdatabase(const Settings& settings);

struct RepairReport {
    std::vector<std::string> done;  // one line a repair
    std::string error;              // "" when every repair succeeded
};

// Under the writer lock: finishes a pending pack, recomputes the wrong
// values, then rebuilds the indexes of the data files whose indexes differ
// from a fresh rebuild (checked again after the values changed).
RepairReport repairdatabase(const Settings& settings);

}  // namespace numerika::cli
