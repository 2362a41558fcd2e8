// Where a printout's bytes go: a printer queue, a port, a disk file, or
// memory in tests. The listing writes through this and never knows which.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace numerika {

class OutputSink {
public:
    OutputSink() = default;
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;
    virtual ~OutputSink() = default;

    // Sends bytes exactly as given (code page 437, no translation). False
    // once anything written so far has been lost; later writes are dropped.
    virtual bool write(std::string_view bytes) = 0;
    // Delivers everything still held back (a buffer, a print queue's input)
    // and releases the device. False when anything written was lost. A
    // device that takes its bytes slowly is never waited for here: the
    // caller lets it take its backlog first (see below), and what it has not
    // taken by then counts as lost.
    virtual bool finish() = 0;

    // A device that may stop taking bytes (a printer, a serial line, a pipe)
    // is never waited for inside write(): the bytes stay here until it takes
    // them, and the caller waits for it, watching the keyboard meanwhile.
    // Bytes written that the device has not taken yet, its own queue
    // included (0 for a sink that takes everything at once).
    virtual std::size_t backlog() const { return 0; }
    // Hands the device what it takes now, without waiting. False once
    // anything has been lost.
    virtual bool push() { return true; }
    // What a wait for the device polls for room: a descriptor, or -1 when
    // only time tells (nothing held here, the rest in the device's queue).
    virtual int waitdescriptor() const { return -1; }
    // Drops what a device has not taken (a cancelled printout), so that
    // finish() ends at once. A disk file keeps everything written.
    virtual void discard() {}
};

// Collects the bytes in memory.
class MemorySink : public OutputSink {
public:
    bool write(std::string_view bytes) override {
        bytes_.append(bytes);
        return true;
    }
    bool finish() override { return true; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace numerika
