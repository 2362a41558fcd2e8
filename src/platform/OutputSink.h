// Where a printout's bytes go: a printer queue, a port, a disk file, or
// memory in tests. The listing writes through this and never knows which.
#pragma once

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
    // and releases the device. False when anything written was lost.
    virtual bool finish() = 0;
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
