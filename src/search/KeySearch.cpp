// findkey, backtofirstequal, forwardtolastmatch and the entry count rule.
#include "search/KeySearch.h"

#include <algorithm>

#include "search/KeyCompare.h"

namespace numerika {

void setentrycount(IndexCursor& cursor, EntryCountRule rule) {
    std::int64_t n = cursor.recordentries();
    if (rule == EntryCountRule::DataRecords && cursor.indexnumber != 3)
        n = std::min(n, cursor.datarecords());
    cursor.count = static_cast<std::int16_t>(std::clamp<std::int64_t>(n, 0, MaxWordRecords));
}

int searchmidpoint(int low, int high) {
    const int sum = low + high;  // both 0..32767
    int mid = sum / 2;
    if (sum % 2 != 0 && mid % 2 != 0) ++mid;
    return std::max(mid, 1);
}

namespace {

// The midpoints never reach entry count when count is odd (the half of
// 2 count - 1 rounds down to count - 1), so a key above every other entry
// would end as "not found" beside its own entry. When the bisection stops
// below the key without having read entry count, that entry is read once
// more: equal, it is the match; otherwise the nearest record stays the one
// at the last probe.
void lookatlastentry(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue,
                     SearchReport& report) {
    const IndexCursorState nearest = cursor.state();
    ++report.probes;
    if (usable(positionedread(cursor, cursor.count)) &&
        comparekey(cursor.record, key, keytext, keyvalue) == 0) {
        cursor.position = cursor.count;
        cursor.found = 1;
        report.status = backtofirstequal(cursor, key, keytext, keyvalue);
        return;
    }
    cursor.setstate(nearest);
}

}  // namespace

SearchReport findkey(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue) {
    SearchReport report;
    cursor.found = 0;
    const int count = cursor.count;
    if (count < 1) {
        cursor.position = 0;
        cursor.recordnumber = 0;
        cursor.record = WordRecord{};
        report.status = FileStatus::NoSuchEntry;
        return report;
    }
    int low = 0;
    int high = count;
    int previous = 0;  // no probe yet: every midpoint is at least 1
    bool probedcount = false;
    for (;;) {
        const int mid = searchmidpoint(low, high);
        const bool last = mid == previous;
        // The repeated probe finds the buffer still holding the record at
        // mid, so it needs no second read.
        if (!last) {
            report.status = positionedread(cursor, mid);
            ++report.probes;
            if (!usable(report.status)) {
                cursor.position = static_cast<std::int16_t>(mid);
                return report;
            }
        }
        previous = mid;
        const int c = comparekey(cursor.record, key, keytext, keyvalue);
        if (c == 0) {
            cursor.position = static_cast<std::int16_t>(mid);
            cursor.found = 1;
            report.status = backtofirstequal(cursor, key, keytext, keyvalue);
            return report;
        }
        if (last) {
            cursor.position = static_cast<std::int16_t>(mid);
            if (c < 0 && high == count && !probedcount) lookatlastentry(cursor, key, keytext, keyvalue, report);
            return report;
        }
        if (mid == count) probedcount = true;
        if (high > low) {
            if (c < 0)
                low = mid;
            else
                high = mid;
        }
    }
}

FileStatus backtofirstequal(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue) {
    int p = cursor.position;
    while (p > 1) {
        if (!usable(positionedread(cursor, p - 1))) break;
        if (comparekey(cursor.record, key, keytext, keyvalue) != 0) break;
        --p;
    }
    cursor.position = static_cast<std::int16_t>(p);
    return positionedread(cursor, p);
}

FileStatus forwardtolastmatch(IndexCursor& cursor, RecordField key, std::string_view keytext, int keyvalue) {
    const int count = cursor.count;
    int i = cursor.position;
    if (i < count) {
        for (;;) {
            ++i;
            if (i > count) {
                cursor.position = static_cast<std::int16_t>(count);
                break;
            }
            if (!usable(positionedread(cursor, i)) ||
                comparekeyprefix(cursor.record, key, keytext, keyvalue) != 0) {
                cursor.position = static_cast<std::int16_t>(i - 1);
                break;
            }
        }
    }
    return positionedread(cursor, cursor.position);
}

}  // namespace numerika
