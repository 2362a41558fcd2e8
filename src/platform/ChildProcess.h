// Running a helper program to its end and collecting what it writes: the
// standard output (its data) and the standard error (its complaints), each
// bounded, and how it ended (an exit status or the signal that killed it).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace numerika {

struct ChildLimits {
    std::size_t output = 64u << 20;  // bytes of standard output kept
    std::size_t errors = 64u << 10;  // bytes of standard error kept
};

struct ChildRun {
    bool started = false;
    std::string why;          // why it could not be started, when not started
    int exitstatus = -1;      // when it exited
    int signal = 0;           // the signal that ended it, or 0
    bool outputcut = false;   // it wrote more than limits.output: it was killed
    std::string output;       // its standard output, at most limits.output bytes
    std::string errors;       // its standard error, at most limits.errors bytes

    // It exited with status 0 and wrote no more than it was allowed.
    bool cleanexit() const { return started && signal == 0 && exitstatus == 0 && !outputcut; }
    // How it ended, for a message: "exit status 3", "signal 11 (Segmentation fault)".
    std::string ending() const;
};

// Starts program (a path, not searched in PATH) with the arguments given
// (argv[0] is program itself), standard input from /dev/null, and waits
// for it to end while reading both of its outputs. A program that writes
// more output than the limit is killed, so a runaway helper cannot fill
// the memory. Never throws; a helper that cannot be started is said in why.
ChildRun runchild(const std::string& program, const std::vector<std::string>& arguments, ChildLimits limits = {});

// Several programs as runchild runs one, all at once: the wait is the
// longest run's, not their sum. One result a command, in their order.
struct ChildCommand {
    std::string program;
    std::vector<std::string> arguments;
};
std::vector<ChildRun> runchildren(const std::vector<ChildCommand>& commands, ChildLimits limits = {});

// For a helper program that reads outside data: bounds its own address
// space, so that a damaged length makes an allocation fail at once instead
// of the helper filling the memory for seconds. Does nothing in a build
// with AddressSanitizer, whose shadow memory needs the whole space.
void limitownmemory(std::size_t bytes);

}  // namespace numerika
