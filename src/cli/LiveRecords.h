// One pass over the live records of a data file, first to last, for the
// commands that read every word.
#pragma once

#include <cstdint>
#include <string>

#include "records/DataFiles.h"
#include "records/Settings.h"
#include "records/WordRecord.h"

namespace numerika::cli {

// Calls each(record number, record) for every record of the data file not
// marked for deletion. "" when the whole file was read, else why not: the
// file could not be opened, or the record the pass stopped at could not
// be read (the records before it were visited).
template <class Each>
std::string eachliverecord(const Settings& settings, int datafile, Each&& each) {
    const std::string name = settings.dataname(datafilename(datafile));
    OpenDataFile file;
    if (const FileStatus st = file.open(name, OpenMode::ReadOnly); st != FileStatus::Ok)
        return name + ": " + std::string(statusmessage(st));
    const std::int64_t count = file.count();
    WordRecord r;
    for (std::int64_t n = 1; n <= count; ++n) {
        if (const FileStatus st = file.read(n, r); !usable(st))
            return name + ": record " + std::to_string(n) + ": " + std::string(statusmessage(st));
        if (!r.isdeleted()) each(n, r);
    }
    return {};
}

}  // namespace numerika::cli
