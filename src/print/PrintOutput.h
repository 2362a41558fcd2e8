// The printout's line writer over an output sink: lines ended by CR LF,
// pages by a bare form feed, and the device line width of 85 characters (a
// longer line is broken after its 85th character).
#pragma once

#include <string_view>

#include "platform/OutputSink.h"

namespace numerika {

class PrintOutput {
public:
    static constexpr int LineWidth = 85;

    // The sink outlives this writer.
    explicit PrintOutput(OutputSink& sink) : sink_(sink) {}

    void line(std::string_view text);
    void emptyline() { line({}); }
    void formfeed();
    // False once the sink has lost anything.
    bool good() const { return good_; }

private:
    void put(std::string_view bytes);

    OutputSink& sink_;
    int column_ = 0;  // characters on the current output line
    bool good_ = true;
};

}  // namespace numerika
