// The streams of a command-line run: standard output and a file the user
// names (replaced only when the output is complete, or written as the
// device it is), both as buffered OutputSinks, and standard input read
// whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/OutputSink.h"

namespace numerika {

// Standard output, buffered (finish() flushes it), or standard error,
// written at once.
class StandardOutput : public OutputSink {
public:
    enum class Channel { Out, Error };
    explicit StandardOutput(Channel channel = Channel::Out) : channel_(channel) {}
    ~StandardOutput() override;
    bool write(std::string_view bytes) override;
    bool finish() override;

private:
    Channel channel_;
    bool good_ = true;
    std::string pending_;
};

// The file a user names for output, written as what it is:
// - something that is not an ordinary file (a device, a FIFO, a terminal,
//   a /proc descriptor) is opened under the name given and written as a
//   stream, never renamed over;
// - a missing name (through a link that points at no file yet: where the
//   link points), or an ordinary file with one link, gets a temporary
//   beside it (name + ".tmp", or ".tmp2"... when that is taken; a file
//   already there is never touched) that finish() syncs, gives the old file's
//   owner, group and mode, and renames over it; the old file is untouched
//   until then;
// - an ordinary file with more than one hard link, or one whose owner the
//   temporary cannot be given, is written in place once the whole output
//   is ready in the temporary, so that every name (and owner) keeps it.
// A file destroyed unfinished (or failed) removes its temporary.
class NamedOutputFile : public OutputSink {
public:
    NamedOutputFile() = default;
    ~NamedOutputFile() override;
    NamedOutputFile(const NamedOutputFile&) = delete;
    NamedOutputFile& operator=(const NamedOutputFile&) = delete;

    // "" when open, else the system's reason. A FIFO without a reader is
    // refused rather than waited for.
    std::string open(const std::string& name);
    bool write(std::string_view bytes) override;
    bool finish() override;

private:
    enum class Mode { Stream, Replace, InPlace };
    bool flush();
    bool copyintotarget();
    void abandon();  // closes and removes the temporary: the target keeps what it held

    Mode mode_ = Mode::Replace;
    int fd_ = -1;
    bool good_ = false;
    std::string path_;  // the target (symbolic links resolved for an ordinary file)
    std::string temp_;  // "" for a stream
    unsigned owner_ = 0, group_ = 0, permissions_ = 0;
    bool hadtarget_ = false;
    std::string pending_;
};

// All of standard input, or nothing when it cannot be read or holds more
// than maxbytes.
std::optional<std::string> readstandardinput(std::size_t maxbytes);

}  // namespace numerika
