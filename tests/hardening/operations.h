// The operations the sweeps drive, each as a user would run it on the
// scripted console, and the next start that follows a fault.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "hardening/sweep.h"
#include "platform/ScriptedConsole.h"
#include "records/Settings.h"

namespace numerika::hardening {

// The record display on the word index of a data file, showing the entry
// of this word: keys() types the operation (its last key ends it), the
// screen is taken at the pause that follows, then exits leave the menus.
Attempt recordoperation(const Settings& settings, int datafile, std::string_view word,
                        const std::function<void(ScriptedConsole&)>& keys, std::initializer_list<int> exits);

// An item of "File and index maintenance", run from the main menu.
Attempt maintenanceitem(char item);

// numsort with this option in "sortopts.dat".
Attempt numsortrun(const Settings& settings, char option);

// Builds a special index of the Hebrew/Greek meanings FATHER and KING,
// leaves its record display and saves it under name, answering Yes when
// an index of that name is to be erased.
Attempt savespecialindex(const Settings& settings, const std::string& name);

// numprint: a long listing of every Hebrew/Greek word (with its comment
// lines) to the default disk file "printout.txt", then back to nummain.
Attempt printtodisk();

// The next start of nummain: its start-up, which finishes a pack cut off
// half-way. "" or the message it stopped with.
std::string nummainstart();

}  // namespace numerika::hardening
