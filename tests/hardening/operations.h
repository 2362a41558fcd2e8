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

// The next start of nummain: its start-up, which finishes a pack cut off
// half-way. "" or the message it stopped with.
std::string nummainstart();

}  // namespace numerika::hardening
