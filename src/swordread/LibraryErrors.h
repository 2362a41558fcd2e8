// The errors the SWORD library logs while a module is read: it reports a
// block that does not decompress this way and goes on with an empty text,
// so a reader watches its log to tell a damaged module from a whole one.
#pragma once

#include <string>

#include <swlog.h>

namespace numerika {

// Keeps the first error the library logs while it is installed (the
// library reports a block that does not decompress this way and goes on
// with an empty entry). The library's own log is swapped out and back
// directly, as its setter would delete the one it replaces.
class LibraryErrors : public sword::SWLog {
public:
    LibraryErrors() : previous_(sword::SWLog::getSystemLog()) {
        setLogLevel(sword::SWLog::LOG_ERROR);
        systemLog = this;
    }
    LibraryErrors(const LibraryErrors&) = delete;
    LibraryErrors& operator=(const LibraryErrors&) = delete;
    ~LibraryErrors() override { systemLog = previous_; }
    void logMessage(const char* message, int level) const override {
        if (level <= sword::SWLog::LOG_ERROR && first_.empty()) first_ = message != nullptr ? message : "an error";
    }
    const std::string& first() const { return first_; }

private:
    sword::SWLog* previous_;
    mutable std::string first_;
};

}  // namespace numerika
