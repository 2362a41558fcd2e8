// FFFILE, FNXTFILE and GAFILE on the platform's wildcard directory listing.
// The listing is taken once, at the first match; the FindRecord then steps
// through it, so later calls never touch the disk.
#include "toolkit/findfile.h"

#include "platform/FileSystem.h"

namespace numerika {

std::string FindRecord::name() const {
    if (!active || current >= matches.size()) return {};
    return matches[current];
}

void FFFILE(const std::string& pattern, FindRecord& record, int& result) {
    record = FindRecord{};
    record.active = true;
    const std::string directory = directoryof(pattern);
    if (!directory.empty() && !directoryexists(directory)) {
        result = FindPathNotFound;
        return;
    }
    record.matches = listfiles(pattern);
    result = record.matches.empty() ? FindFileNotFound : FindFound;
}

void FNXTFILE(FindRecord& record, int& result) {
    if (!record.active) {
        result = FindFileNotFound;
        return;
    }
    if (record.current + 1 >= record.matches.size()) {
        record.current = record.matches.size();  // past the last: no name
        result = FindNoMoreFiles;
        return;
    }
    ++record.current;
    result = FindFound;
}

void GAFILE(const std::string& pattern, std::span<std::string> names, int& count) {
    count = 0;
    if (names.empty()) return;
    FindRecord record;
    int result = 0;
    FFFILE(pattern, record, result);
    if (result != FindFound) return;
    names[0] = record.name();
    count = 1;
    while (static_cast<std::size_t>(count) < names.size()) {
        FNXTFILE(record, result);
        if (result != FindFound) break;
        names[static_cast<std::size_t>(count++)] = record.name();
    }
}

}  // namespace numerika
