/*
 * Decides once, in the constructor, between a named file and standard output: given_ stays empty
 * for the latter, and each later call tests it first. Callers ask allowed before open, so that a
 * file of the data base is refused untouched, then write to sink and end with finish.
 */
#include "cli/NamedOutput.h"

#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "records/OwnFiles.h"

namespace numerika::cli {

NamedOutput::NamedOutput(const std::optional<std::string>& name) {
    if (!name || *name == "-") return;
    given_ = name;
    named_ = name->starts_with('/') ? *name : currentdirectory() + "/" + *name;
    target_ = canonicalpath(*name);
}

bool NamedOutput::allowed(const Streams& s, const Settings& settings) const {
    if (!given_ || !isownfile(target_, settings)) return true;
    s.complain(*given_ + " is a file of the data base; choose another name");
    return false;
}

bool NamedOutput::open(const Streams& s) {
    if (!given_) return true;
    if (const std::string why = file_.open(named_); !why.empty()) {
        s.complain("cannot write " + *given_ + ": " + why);
        return false;
    }
    return true;
}

// The cast gives both branches the type OutputSink, which the conditional needs to yield a
// reference.
OutputSink& NamedOutput::sink(const Streams& s) { return given_ ? static_cast<OutputSink&>(file_) : s.out; }

bool NamedOutput::finish(const Streams& s) {
    if (!given_ || file_.finish()) return true;
    s.complain("cannot write " + *given_);
    return false;
}

}  // namespace numerika::cli
