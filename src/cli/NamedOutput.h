// Where a command writes what the user names with -o or --svg: standard
// output for "-" (as "-" is standard input to import) or when nothing is
// named, else the file as given, opened by NamedOutputFile (an ordinary
// file replaced only when complete, a device or pipe written as it is).
#pragma once

#include <optional>
#include <string>

#include "cli/Commands.h"
#include "platform/StreamFiles.h"
#include "records/Settings.h"

namespace numerika::cli {

class NamedOutput {
public:
    // The name is taken as given, before -C changes the directory: as named
    // (a device or /proc descriptor is opened under that name) and resolved
    // (to tell whether it is one of the data base's files).
    explicit NamedOutput(const std::optional<std::string>& name);

    // False, with the complaint written, when the name is one of the data
    // base's own files.
    bool allowed(const Streams& s, const Settings& settings) const;
    // Opens the named file (nothing to do for standard output); false, with
    // the complaint written, when it cannot be opened.
    bool open(const Streams& s);
    // Where the output goes once open.
    OutputSink& sink(const Streams& s);
    // Completes the named file; false, with the complaint written, when any
    // of it was not written. Standard output needs nothing here.
    bool finish(const Streams& s);

private:
    std::optional<std::string> given_;  // none for standard output
    std::string named_, target_;
    NamedOutputFile file_;
};

}  // namespace numerika::cli
