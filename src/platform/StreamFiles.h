// The streams of a command-line run: standard output and a file written as
// a stream that replaces its target only when it is complete, both as
// buffered OutputSinks, and standard input read whole.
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

// Writes to path + ".tmp"; finish() flushes and fsyncs it, renames it over
// path and fsyncs the directory. Until then the old file is untouched, and
// a writer destroyed unfinished (or failed) removes its temporary.
class ReplacingFile : public OutputSink {
public:
    ReplacingFile() = default;
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool open(const std::string& path);
    bool write(std::string_view bytes) override;
    bool finish() override;

private:
    bool flush();
    void discard();

    int fd_ = -1;
    bool good_ = false;
    std::string path_;
    std::string temp_;
    std::string pending_;
};

// All of standard input, or nothing when it cannot be read or holds more
// than maxbytes.
std::optional<std::string> readstandardinput(std::size_t maxbytes);

}  // namespace numerika
