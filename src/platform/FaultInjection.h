// TEST-ONLY fault injection for file writes. Every write that RecordFile,
// TextWriter and writefileatomically make passes through one check here, so
// a test can make "the n-th write fails" happen anywhere below the code it
// drives. This is the one process-wide hook of the code base, on purpose:
// the writes happen deep inside the code under test. Production code never
// installs a hook, and with none installed the check costs one load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace numerika {

// Called before each write with the file's path, the byte offset (-1 for an
// appending stream) and the size. Returning true makes that write fail
// without touching the file.
using WriteFaultHook = std::function<bool(const std::string& path, std::int64_t offset,
                                          std::size_t size)>;

void setwritefaulthook(WriteFaultHook hook);
void clearwritefaulthook();
// True when the installed hook wants this write to fail.
bool writeshouldfail(const std::string& path, std::int64_t offset, std::size_t size);

// RAII for tests: while alive, write number n (counted from 1 after
// construction) fails, and every later one too when sticky is set.
class FailNthWrite {
public:
    explicit FailNthWrite(int n, bool sticky = false);
    ~FailNthWrite();
    FailNthWrite(const FailNthWrite&) = delete;
    FailNthWrite& operator=(const FailNthWrite&) = delete;
    int writesseen() const { return *seen_; }

private:
    std::shared_ptr<int> seen_;
};

}  // namespace numerika
