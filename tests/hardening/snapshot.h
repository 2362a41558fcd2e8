// What a user has stored, as the programs read it back: every word of both
// data files with the comment lines its pointers reach, and the bytes of
// every index, special index and pack marker. Two snapshots are compared
// whole; the loss figures say how far a third one is from the nearer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hardening/hardworkspace.h"

namespace numerika::hardening {

struct StoredWord {
    int datafile = 0;
    std::string fields;              // the 78 bytes before the comment pointers
    std::vector<std::string> lines;  // trimmed; a line that cannot be reached is "<missing>"
    bool operator==(const StoredWord&) const = default;
    bool operator<(const StoredWord& o) const;
};

struct Snapshot {
    std::vector<StoredWord> words;       // numerika.dat, then numcalls.dat, in record order
    std::map<std::string, Bytes> files;  // *.idx, *.spl, the pack marker, by name
    // Where the lines lie: the length of comment.dat and every word's
    // commentstart and commentcount. Orphan lines and moved pointers lose
    // nothing, so only the test of a finished operation looks at these.
    std::vector<std::int64_t> layout;
    bool operator==(const Snapshot&) const = default;
};

// The same words with the same lines, and the same index files.
bool samedata(const Snapshot& a, const Snapshot& b);

Snapshot takesnapshot(const Settings& settings);

// How a result stands against the state before an operation and the state
// it makes when it goes through.
struct Judgement {
    bool whole = false;     // the result is one of the two states
    int wordslost = 0;      // words of the nearer state that are gone or changed
    int lineslost = 0;      // comment lines of the nearer state no longer on their word
    int wrongpointers = 0;  // words whose pointers reach no lines, or lines of neither state
    int halfindexes = 0;    // index files that hold neither state's bytes
    std::string detail;     // what differs, for a failure message
};

// With indexesapart, each index file may hold either state's bytes on its
// own (a rebuild replaces them one by one); otherwise the words and the
// index files must both be of one state.
Judgement judge(const Snapshot& result, const Snapshot& before, const Snapshot& after, bool indexesapart);

}  // namespace numerika::hardening
