// readmodule: runchild of the reader, then decodemodule of its output.
#include "lexicon/ModuleReader.h"

#include "platform/ChildProcess.h"
#include "platform/ProgramLocation.h"

namespace numerika {

namespace {

// The first line of what the reader said, for a message.
std::string firstline(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line.size() > 200 ? line.substr(0, 200) + "..." : line;
}

}  // namespace

ModuleText readmodule(const std::string& swordpath, std::string_view name, const std::string& readerdir) {
    const std::string program = (readerdir.empty() ? programdirectory() : readerdir) + std::string(ModuleReaderName);
    const ChildRun run = runchild(program, {swordpath, std::string(name)});
    ModuleText failed;
    if (!run.started) {
        failed.found = true;
        failed.error = "the module reader cannot be started: " + run.why;
        return failed;
    }
    if (!run.cleanexit() || !run.errors.empty()) {
        failed.found = true;
        failed.damaged = "its reader ended with " + run.ending();
        if (!run.errors.empty()) failed.damaged += ", saying \"" + firstline(run.errors) + "\"";
        return failed;
    }
    return decodemodule(run.output, name);
}

}  // namespace numerika
