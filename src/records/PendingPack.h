// The pending set of a pack or an import: the renames (and special-index
// deletions, and index rebuilds) that make its finished ".new" files the
// live ones, recorded in a marker file before the first rename, so that a
// writer cut off half-way through its renames is finished by the next
// writer and never leaves a mixed state. An import also records, before it
// writes anything, how long comment.dat was: a marker that is only begun
// (written before the new files were complete) is undone by the next
// writer, which removes the new files and cuts comment.dat back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Settings.h"

namespace numerika {

// The marker file is PendingPackName, in DataPath.

struct PendingPack {
    // Bare names in DataPath: each temporary replaces its live file.
    struct Rename {
        std::string from;
        std::string to;
        bool operator==(const Rename&) const = default;
    };
    std::vector<Rename> renames;
    // Data file numbers whose special indexes go once the renames are done.
    std::vector<int> specialindexes;
    // Data file numbers whose standard indexes are rebuilt after that.
    std::vector<int> rebuilds;
    // comment.dat's length before lines were appended to it in place.
    std::optional<std::int64_t> commentlength;
    bool operator==(const PendingPack&) const = default;
};

enum class PendingStatus {
    None,      // no marker: nothing was pending
    Finished,  // every step is done and the marker removed
    Damaged,   // a marker that does not read as a pending set: left alone
    Failed,    // a step could not be done; the marker stays for the next try
    Undone,    // a begun change was undone: the files are as before it
    NotRecorded,  // the marker could not be written: nothing was renamed
};

// The marker's text and its reading. Only the three pack temporaries and
// their live files are accepted as names, and data file numbers 1 and 2.
// A begun marker ends in "begun", a complete one in "end".
std::vector<std::string> pendingpacklines(const PendingPack& pack, bool complete = true);
bool parsependingpack(const std::vector<std::string>& lines, PendingPack& pack);

// Records the set in the marker (written whole, synced, renamed into place),
// then carries it out and removes the marker. Every step can be repeated, so
// finishing a set twice is harmless: a temporary that is gone was renamed.
// NotRecorded when the marker cannot be written (an earlier begun marker
// then still stands).
PendingStatus commitpendingpack(const Settings& settings, const PendingPack& pack);
// Records that a change has begun: until it is committed, the next writer
// undoes it (the "from" files of the renames are removed and comment.dat is
// cut back to commentlength). False when the marker cannot be written.
bool beginpendingpack(const Settings& settings, const PendingPack& pack);
// Carries out the set recorded by an interrupted commit, or undoes a begun
// one, if there is one.
PendingStatus finishpendingpack(const Settings& settings);

// Why a reader cannot read the data base while a marker stands and the
// writer lock cannot be taken to finish it.
std::string pendingrefusal();

}  // namespace numerika
