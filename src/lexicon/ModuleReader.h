// A module read by the module reader program in a process of its own: a
// crash, an abort or a complaint of the SWORD library there makes the
// module damaged, never ends the program that asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modulewire/ModuleWire.h"
#include "platform/ChildProcess.h"

namespace numerika {

// The module reader's file name, beside the other programs.
inline constexpr std::string_view ModuleReaderName = "numlex";

// Reads the module named from the SWORD directory swordpath through the
// reader program in readerdir (ending in '/'; by default the running
// program's own directory). The module comes back damaged, with no
// entries, when the reader dies by a signal, exits with a failure, hangs
// (see ChildLimits::time), says anything on its standard error, or hands
// over frames that do not hold together; with an error when the reader
// cannot be started.
ModuleText readmodule(const std::string& swordpath, std::string_view name, const std::string& readerdir = {});

// Several modules as readmodule reads one, each by a reader of its own, all
// at once; one result a name, in their order.
std::vector<ModuleText> readmodules(const std::string& swordpath, const std::vector<std::string_view>& names,
                                    const std::string& readerdir = {});

// The same, each module taken as soon as its own reader is done, while the
// others still read.
class ModuleReaders {
public:
    ModuleReaders(const std::string& swordpath, const std::vector<std::string_view>& names,
                  const std::string& readerdir = {});
    // The module at index of the names (once each), waiting for its reader.
    ModuleText take(std::size_t index);

private:
    std::vector<std::string> names_;
    ChildGroup readers_;
};

// The KJV's count of each Strong's number, by the reader program: the
// module OccurrencesRequest (see modulewire/ModuleWire.h).
Occurrences countoccurrences(const std::string& swordpath, const std::string& readerdir = {});

}  // namespace numerika
