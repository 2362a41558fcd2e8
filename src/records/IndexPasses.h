// The nine index passes of the rebuild: which data file and key each one
// sorts into which index file, the rows it clears before it starts and the
// messages it shows while it reads, sorts and writes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "records/IndexFiles.h"

namespace numerika {

enum class IndexGroup {
    HebrewGreek = 1,  // "numerika.dat": passes 1 to 3
    Enochian = 2,     // "numcalls.dat": passes 4 to 9
};

// A message at column 3 of a screen row; row 0 means none.
struct PassMessage {
    int row = 0;
    std::string_view text;
};

struct IndexPass {
    int number;                  // 1..9, the order of the passes
    IndexGroup group;
    const StandardIndex* index;  // the index it writes: its file and key
    bool nonzeroonly;            // take only records whose key is not 0
    int clearfirst, clearlast;   // rows cleared before the pass (0, 0: none)
    PassMessage heading;         // shown with the reading message (pass 6)
    PassMessage reading;
    PassMessage sorting;         // in pass 3 preceded by the count taken
    PassMessage writing;
};

// The passes of a group, in the order they run.
std::span<const IndexPass> indexpasses(IndexGroup group);

// The data file of a group ("numerika.dat" / "numcalls.dat") and the word
// index that the index check compares with it.
std::string_view groupdatafile(IndexGroup group);
std::string_view groupwordindex(IndexGroup group);

// A number as it stands in running text: a blank (a minus sign when
// negative), the digits and one blank.
std::string plainnumber(long long value);

}  // namespace numerika
