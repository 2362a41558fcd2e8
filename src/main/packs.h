// The three packs of file maintenance as file operations, apart from their
// screen: the data-file pack (drop records marked for deletion) and the
// comment-file pack (drop comment lines no word points to). Every new file
// is written whole to its ".new" temporary and synced before anything live
// is touched; the switch-over goes through the pending-pack marker.
#pragma once

#include <cstdint>
#include <string>

#include "records/PendingPack.h"
#include "records/IndexFiles.h"
#include "records/Settings.h"

namespace numerika {

// What a pack reports while it runs (the screen's progress panel).
class PackProgress {
public:
    virtual ~PackProgress() = default;
    virtual void reading(std::int64_t /*record*/) {}
    virtual void writing(std::int64_t /*record*/) {}
    virtual void checking(int /*datafile*/) {}
    virtual void checkingrecord(std::int64_t /*record*/) {}
};

struct PackResult {
    bool ok = false;
    std::string error;          // why it stopped (ok false); the live files are then as before,
    bool pending = false;       // unless pending: the switch-over is left to the next start
    std::int64_t records = 0;   // records read (both data files for the comment pack)
    std::int64_t kept = 0;      // data pack: records written
    std::int64_t lines = 0;     // comment pack: comment lines kept
    std::int64_t repaired = 0;  // comment pack: pointers past the comment file's end cut back
};

// Rewrites data file d (1 or 2) without its records marked for deletion,
// keeping their order and every field, then deletes the file's special
// indexes. A missing data file is taken as empty and an empty one is left.
PackResult packdatafile(const Settings& settings, int datafile, PackProgress& progress);

// Rewrites "comment.dat" with only the lines some word points to, the
// Hebrew/Greek file's first, each word's lines together in record order,
// and rewrites both data files with the new commentstart of each word; the
// three files change together. Both data files and the comment file must
// exist. A word whose pointers reach past the end of the comment file keeps
// the lines that exist (counted in repaired).
PackResult packcommentfile(const Settings& settings, PackProgress& progress);

}  // namespace numerika
