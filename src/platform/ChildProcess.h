// Running a helper program to its end and collecting what it writes: the
// standard output (its data) and the standard error (its complaints), each
// bounded, and how it ended (an exit status or the signal that killed it).
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace numerika {

struct ChildLimits {
    std::size_t output = 64u << 20;  // bytes of standard output kept
    std::size_t errors = 64u << 10;  // bytes of standard error kept
    // From its start to the end of its outputs and of itself. A helper
    // reads for a fraction of a second; one that runs this long hangs.
    std::chrono::milliseconds time{60'000};
};

struct ChildRun {
    bool started = false;
    std::string why;          // why it could not be started, when not started
    int exitstatus = -1;      // when it exited
    int signal = 0;           // the signal that ended it, or 0
    bool outputcut = false;   // it wrote more than limits.output: it was killed
    bool timedout = false;    // it ran longer than limits.time: it was killed
    std::chrono::milliseconds allowed{0};  // limits.time, for the message
    std::string output;       // its standard output, at most limits.output bytes
    std::string errors;       // its standard error, at most limits.errors bytes

    // It exited with status 0 and wrote no more than it was allowed.
    bool cleanexit() const { return started && signal == 0 && exitstatus == 0 && !outputcut && !timedout; }
    // How it ended, for a message: "exit status 3", "signal 11 (Segmentation
    // fault)", "no end within 60 s".
    std::string ending() const;
};

// Starts program (a path, not searched in PATH) with the arguments given
// (argv[0] is program itself), standard input from /dev/null, and waits
// for it to end while reading both of its outputs. A program that writes
// more output than the limit is killed, so a runaway helper cannot fill
// the memory; one that has not ended with its outputs closed within the
// time limit is killed with whatever it started (it runs in a process
// group of its own), so a hung helper cannot hang its caller. Never
// throws; a helper that cannot be started is said in why.
ChildRun runchild(const std::string& program, const std::vector<std::string>& arguments, ChildLimits limits = {});

// Several programs as runchild runs one, all at once: the wait is the
// longest run's, not their sum. One result a command, in their order.
struct ChildCommand {
    std::string program;
    std::vector<std::string> arguments;
};
std::vector<ChildRun> runchildren(const std::vector<ChildCommand>& commands, ChildLimits limits = {});

// Several programs started at once and finished one by one, so a caller
// can use the first one's output while the others still run: while one is
// waited for, what the others write is kept, so none stalls on a full pipe.
// A group ended before all are finished still waits for them all.
class ChildGroup {
public:
    explicit ChildGroup(const std::vector<ChildCommand>& commands, ChildLimits limits = {});
    ChildGroup(const ChildGroup&) = delete;
    ChildGroup& operator=(const ChildGroup&) = delete;
    ~ChildGroup();

    // Waits for the command at index (once each) and gives how it ran.
    ChildRun finish(std::size_t index);

    struct Running;  // one started child, known only to the implementation

private:
    void collect(Running* until);  // reads every pipe until until's end (nullptr: all)
    std::vector<std::unique_ptr<Running>> children_;
    ChildLimits limits_;
};

// For a helper program that reads outside data: bounds its own address
// space, so that a damaged length makes an allocation fail at once instead
// of the helper filling the memory for seconds. Does nothing in a build
// with AddressSanitizer, whose shadow memory needs the whole space.
void limitownmemory(std::size_t bytes);

}  // namespace numerika
