// The pending set of a pack: the renames (and special-index deletions) that
// make a pack's finished ".new" files the live ones, recorded in a marker
// file before the first rename, so that a pack cut off half-way through its
// renames is finished by the next start and never leaves a mixed state.
#pragma once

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
    bool operator==(const PendingPack&) const = default;
};

enum class PendingStatus {
    None,      // no marker: nothing was pending
    Finished,  // every step is done and the marker removed
    Damaged,   // a marker that does not read as a pending set: left alone
    Failed,    // a step could not be done; the marker stays for the next try
};

// The marker's text and its reading. Only the three pack temporaries and
// their live files are accepted as names, and data file numbers 1 and 2.
std::vector<std::string> pendingpacklines(const PendingPack& pack);
bool parsependingpack(const std::vector<std::string>& lines, PendingPack& pack);

// Records the set in the marker (written whole, synced, renamed into place),
// then carries it out and removes the marker. Every step can be repeated, so
// finishing a set twice is harmless: a temporary that is gone was renamed.
PendingStatus commitpendingpack(const Settings& settings, const PendingPack& pack);
// Carries out the set recorded by an interrupted commit, if there is one.
PendingStatus finishpendingpack(const Settings& settings);

}  // namespace numerika
