// Better meanings for words already stored: each live record at an entry's
// location, of its language and with its word, takes the entry's meaning
// and comment lines; the texts it had are first written to a file of their
// own beside the data base, and the whole change is all or nothing like an
// import. Every other record is left as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "records/WordRecord.h"
#include "workspace/ImportWords.h"

namespace numerika {

// A record as it was before the refresh replaced its texts.
struct ReplacedText {
    int datafile = 1;
    std::int64_t recordnumber = 0;  // from 1, as the screens number them
    WordRecord record;
    std::vector<std::string> comments;  // its comment lines, code page 437, trimmed
};

// The bytes of the file that keeps the replaced texts.
using ReplacedFormat = std::function<std::string(std::span<const ReplacedText>)>;

struct RefreshResult {
    bool ok = false;
    // The change is stored but its switch-over is left to the next writer
    // (ok false, error says so).
    bool pending = false;
    std::string error;      // why nothing was changed, when not ok
    int refreshed = 0;      // records that took the entry's meaning and comment lines
    int worddiffers = 0;    // live records at an entry's location with another word
    int unchanged = 0;      // records that already had the entry's texts
    std::string savedname;  // the file holding the replaced texts, when one was written
};

// The first name "refresh-N.csv" (N from 1) that names nothing under
// datadir, so that an earlier refresh's file is never overwritten.
std::string freshsavename(const std::string& datadir);

// Refreshes the records of the data base under datadir (a prefix ending in
// '/', or "" for the current directory) from the rows, matched by
// location and language, and by word. The replaced texts go to
// freshsavename(), written and synced before the switch-over. Nothing is
// changed when the lock is held elsewhere, a data file or comment.dat
// cannot be read, a replaced record's comment lines cannot be read whole,
// or the saved file cannot be written.
RefreshResult refreshwords(const std::string& datadir, const std::vector<ImportRow>& rows,
                           const ReplacedFormat& format);

}  // namespace numerika
