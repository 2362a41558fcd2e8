// ModuleReaders: a ChildGroup of the readers, decodemodule of each output.
#include "lexicon/ModuleReader.h"

#include "platform/ChildProcess.h"
#include "platform/ProgramLocation.h"

namespace numerika {

namespace {

// The first line of what the reader said, for a message: its control
// codes shown as '?', so a reader gone wrong cannot write to the terminal.
std::string firstline(const std::string& text) {
    // Without a line break find gives npos and substr keeps the whole text.
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() > 200) line = line.substr(0, 200) + "...";
    // The cast matters where char is signed: a byte from 0x80 up would count as negative and turn
    // into '?'.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
    return line;
}

// What one reader's run gives.
ModuleText moduleof(const ChildRun& run, std::string_view name) {
    ModuleText failed;
    failed.found = true;
    if (!run.started) {
        failed.error = "the module reader cannot be started: " + run.why;
        failed.readerstarted = false;
        return failed;
    }
    // Anything on the error output counts as damage even after a clean exit, and the run's output
    // is then dropped undecoded.
    if (!run.cleanexit() || !run.errors.empty()) {
        failed.damaged = (run.timedout ? "its reader had " : "its reader ended with ") + run.ending();
        if (!run.errors.empty()) failed.damaged += ", saying \"" + firstline(run.errors) + "\"";
        return failed;
    }
    return decodemodule(run.output, name);
}

std::vector<ChildCommand> readercommands(const std::string& swordpath, const std::vector<std::string_view>& names,
                                         const std::string& readerdir) {
    // The directory and the program name are joined as they stand, so readerdir must end in a
    // separator; an empty one selects programdirectory().
    const std::string program = (readerdir.empty() ? programdirectory() : readerdir) + std::string(ModuleReaderName);
    std::vector<ChildCommand> commands;
    for (const std::string_view name : names) commands.push_back({program, {swordpath, std::string(name)}});
    return commands;
}

}  // namespace

ModuleReaders::ModuleReaders(const std::string& swordpath, const std::vector<std::string_view>& names,
                             const std::string& readerdir)
    : names_(names.begin(), names.end()), readers_(readercommands(swordpath, names, readerdir)) {}

// index is a position in the names given to the constructor. The commands were built in that
// order, so one index picks both the run and its name.
ModuleText ModuleReaders::take(std::size_t index) { return moduleof(readers_.finish(index), names_[index]); }

std::vector<ModuleText> readmodules(const std::string& swordpath, const std::vector<std::string_view>& names,
                                    const std::string& readerdir) {
    // A reader that fails still yields an element, with error or damaged set, so the result
    // matches names in length and order.
    ModuleReaders readers(swordpath, names, readerdir);
    std::vector<ModuleText> modules;
    for (std::size_t i = 0; i < names.size(); ++i) modules.push_back(readers.take(i));
    return modules;
}

ModuleText readmodule(const std::string& swordpath, std::string_view name, const std::string& readerdir) {
    // One name gives exactly one element, so front() always exists.
    return std::move(readmodules(swordpath, {name}, readerdir).front());
}

Occurrences countoccurrences(const std::string& swordpath, const std::string& readerdir) {
    // The request travels in the place of a module name, so a failed run reaches
    // occurrencesofmodule as a ModuleText too.
    return occurrencesofmodule(readmodule(swordpath, OccurrencesRequest, readerdir));
}

}  // namespace numerika
