// The question every write to a file asks first. The programs are built
// without NUMERIKA_WRITE_FAULTS: the answer is then always Go, a constant
// the compiler folds away. The tests link the writers built again with it
// and the fault hook that answers (platform/faults/), so that they can make
// any write fail, fall short or end the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace numerika {

enum class WriteVerdict {
    Go,    // write as usual; a buffering writer may hold the bytes for later
    Fail,  // the write fails and adds nothing to the file
    Now,   // the bytes reach the file at once, with any held before them
};

// The other steps that make a file durable or put it in place: an fsync
// of a file or a directory, and a rename. A step asked about fails (or the
// process ends there) when a test says so.
enum class FileStep { Sync, Rename };

#ifdef NUMERIKA_WRITE_FAULTS
// A write of `size` bytes at `offset` (-1 for an appending stream) of path.
WriteVerdict writeverdict(const std::string& path, std::int64_t offset, std::size_t size);
// True when the step on path is to fail without being done.
bool stepfails(FileStep step, const std::string& path);
#else
inline WriteVerdict writeverdict(const std::string&, std::int64_t, std::size_t) { return WriteVerdict::Go; }
inline bool stepfails(FileStep, const std::string&) { return false; }
#endif

}  // namespace numerika
