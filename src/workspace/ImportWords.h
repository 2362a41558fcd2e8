// Adding many words at once, all or nothing across every file it touches:
// every row is checked before anything is written; the change is recorded
// as begun, the comment lines go to the end of "comment.dat" and each data
// file that grows is written whole beside it; then the switch-over (the
// renames and the rebuild of the indexes of the files that grew) is
// recorded as complete and carried out. Cut off before that record, the
// next writer undoes it (comment.dat cut back); after it, finishes it. The values are always computed by
// analyseword, never taken from the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WriterLock.h"

namespace numerika {

struct ImportRow {
    std::string source;  // "FILE:LINE" or "H430", for messages
    std::int16_t language = 1;
    std::string word;     // the transliteration, code page 437
    std::string meaning;  // code page 437; stored in capitals
    std::string location; // code page 437; stored in capitals
    std::vector<std::string> comments;  // lines, each at most 76 code page 437 bytes
};

struct ImportOptions {
    // Leave out a row whose word, language and meaning are already stored
    // (or were given by an earlier row).
    bool skipexisting = false;
    // Leave out a row when a record of its data file already has its
    // location (re-running a lexicon import adds nothing twice).
    bool skipsamelocation = false;
};

struct ImportResult {
    bool ok = false;
    std::vector<std::string> refusals;  // "SOURCE: reason", one a refused row
    int added[2] = {0, 0};              // numerika.dat, numcalls.dat
    int skipped = 0;
    // The words are stored but their switch-over is left to the next
    // writer (ok false, error says so).
    bool pending = false;
    std::string error;  // why nothing was done, when not ok
};

// Comment text cut into stored lines as the Analyse screen cuts it: every
// line break starts a new line, and a line longer than 76 characters is
// wrapped at its last blank that fits (cut hard when there is none) onto
// the next lines. Trailing blanks are dropped. Never more lines than the
// text needs, so a caller can refuse a text that needs more than 5.
std::vector<std::string> wrapcommenttext(std::string_view text);

// The reasons a row cannot be stored (empty when it can): a language
// outside 1..3, a word over 30 characters, a meaning over 30, a location
// over 8, more than 5 comment lines or a line over 76.
std::vector<std::string> checkimportrow(const ImportRow& row);

// Why a writer may not write when the lock is not held: "This data base is
// open in another Numerika window (process N), which holds its lock
// numerika.lck." or the system's reason.
std::string lockrefusal(const LockState& state);

// Stores the rows in the data base whose files are under datadir (a prefix
// ending in '/', or "" for the current directory). Checks every row first
// and writes nothing when any is refused (refusals filled, ok false), when
// a data file would pass 32767 records or when another window holds the
// data base. A pack or import left cut off is finished or undone first.
// Otherwise the words go in in row order, skipped rows aside, and the
// indexes of the files that grew are rebuilt.
ImportResult importwords(const std::string& datadir, const std::vector<ImportRow>& rows,
                         const ImportOptions& options);

}  // namespace numerika
