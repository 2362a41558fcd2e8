// What a listing reads: entries of the open index with their word records,
// and comment lines. NumPrint serves it from the open files; tests from
// memory.
#pragma once

#include <cstdint>

#include "records/CommentRecord.h"
#include "records/FileStatus.h"
#include "records/WordRecord.h"

namespace numerika {

class ListingSource {
public:
    virtual ~ListingSource() = default;
    // Reads entry `position` (from 1) of the open index, then the word
    // record it names. A status that is not usable() ends the listing.
    virtual FileStatus readentry(int position, WordRecord& record) = 0;
    // Reads comment record `number` (from 1) of the comment file.
    virtual FileStatus readcomment(std::int32_t number, CommentRecord& comment) = 0;
};

}  // namespace numerika
