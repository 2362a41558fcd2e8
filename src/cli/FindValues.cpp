// Range search over the value indexes.
#include "cli/FindValues.h"

#include <algorithm>
#include <functional>

#include "platform/FileSystem.h"
#include "records/DataFiles.h"
#include "records/IndexCursor.h"
#include "records/IndexFiles.h"
#include "records/RecordField.h"
#include "search/KeyCompare.h"
#include "search/KeySearch.h"

namespace numerika::cli {

namespace {

// Standard index numbers of the value keys that need care.
constexpr int HebrewGreekValues = 2, HebrewFinals = 3;

int keyvalue(const WordRecord& r, RecordField field) { return fieldvalue(r, field); }

std::string readfailure(const Settings& settings, const StandardIndex& index, FileStatus status) {
    const std::string name = settings.dataname(index.filename);
    if (status == FileStatus::Missing) return name + " is missing: rebuild the indexes (numerika check --repair).";
    if (status == FileStatus::BadIndexEntry)
        return name + " names records that " + std::string(datafilename(index.datafile)) +
               " does not hold: it is older than its data file; rebuild the indexes (numerika check --repair).";
    return name + ": " + std::string(statusmessage(status));
}

// Reads the entries of index n whose values lie in lo..hi, in index order.
void scanrange(const Settings& settings, int n, int lo, int hi, FindReport& report,
               const std::function<void(const IndexCursor&)>& each) {
    const StandardIndex& index = *standardindex(n);
    IndexCursor cursor;
    FileStatus status = cursor.data().open(settings.dataname(datafilename(index.datafile)), OpenMode::ReadOnly);
    if (status != FileStatus::Ok) {
        report.errors.push_back(settings.dataname(datafilename(index.datafile)) + ": " +
                                std::string(statusmessage(status)));
        return;
    }
    cursor.datafile = index.datafile;
    status = openstandardindex(settings, cursor, n);
    if (status != FileStatus::Ok) {
        report.errors.push_back(readfailure(settings, index, status));
        return;
    }
    setentrycount(cursor, EntryCountRule::IndexEntries);

    // "hfin.idx" holds only the words whose final total differs, so its
    // group is judged by the normal-value index, rebuilt with it.
    const StandardIndex& judged = n == HebrewFinals ? *standardindex(HebrewGreekValues) : index;
    // A missing normal-value index is reported by its own scan, not as one
    // of no entries.
    std::optional<std::int64_t> entries = cursor.recordentries();
    if (n == HebrewFinals) {
        entries = filelength(settings.dataname(judged.filename));
        if (entries) *entries /= static_cast<std::int64_t>(IndexEntrySize);
    }
    if (entries && cursor.datarecords() > *entries)
        report.warnings.push_back(settings.dataname(judged.filename) + " has " + std::to_string(*entries) +
                                  " entries for " + std::to_string(cursor.datarecords()) + " records of " +
                                  std::string(datafilename(index.datafile)) +
                                  ": it is out of date and the answer may miss new words.");
    if (cursor.count < 1) return;

    const RecordField keytype = index.key;
    const SearchReport search = findkey(cursor, keytype, "", lo);
    report.mostprobes = std::max(report.mostprobes, search.probes);
    if (!usable(search.status)) {
        report.errors.push_back(readfailure(settings, index, search.status));
        return;
    }
    // On a match findkey leaves the first equal entry in the buffer; on a
    // miss it stops at a neighbour of the place lo would take: step to the
    // first entry whose value is lo or more. held is the entry whose record
    // the buffer holds, so that it is not read again.
    std::int64_t p = cursor.position;
    std::int64_t held = cursor.found == 1 ? p : 0;
    if (cursor.found != 1) {
        if (keyvalue(cursor.record, keytype) < lo) {
            ++p;
        } else {
            while (p > 1) {
                if (!usable(positionedread(cursor, p - 1)) || keyvalue(cursor.record, keytype) < lo) break;
                held = --p;
            }
        }
    }
    for (; p <= cursor.count; ++p) {
        if (p != held) status = positionedread(cursor, p);
        if (!usable(status)) {
            report.errors.push_back(readfailure(settings, index, status));
            return;
        }
        const int v = keyvalue(cursor.record, keytype);
        if (v > hi) break;
        if (v >= lo && !cursor.record.isdeleted()) each(cursor);
    }
}

}  // namespace

FindReport findvalue(const Settings& settings, int value, int near, const CountingMethod* only) {
    FindReport report;
    const int lo = std::max(value - near, -32768), hi = std::min(value + near, 32767);
    const CountingMethod* finals = findmethod("hebrew-final", LanguageCode::Hebrew);
    std::vector<int> indexes;
    for (const CountingMethod* s : storedmethods()) {
        if (only && only != s) continue;
        const int n = s->stored->indexnumber;
        if (std::find(indexes.begin(), indexes.end(), n) == indexes.end()) indexes.push_back(n);
    }
    if (only && only == finals) indexes.push_back(HebrewGreekValues);

    for (const int n : indexes) {
        const StandardIndex& index = *standardindex(n);
        scanrange(settings, n, lo, hi, report, [&](const IndexCursor& c) {
            const WordRecord& r = c.record;
            // The system of the record in this index: the Hebrew and Greek
            // file holds both languages, any code but Greek counting as Hebrew.
            const std::int16_t language = index.datafile == 2                 ? LanguageCode::Enochian
                                          : r.language == LanguageCode::Greek ? LanguageCode::Greek
                                                                              : LanguageCode::Hebrew;
            const CountingMethod* system = storedmethod(language, index.key);
            std::int16_t v = storedvalue(*system, r);
            if (only == finals && finals != nullptr && n == HebrewGreekValues) {
                if (language != LanguageCode::Hebrew || r.value2 != 0) return;
                system = finals;  // the final total is the normal one
            }
            if (only && only != system) return;
            report.found.push_back(FoundWord{c.datafile, c.recordnumber, r, system, v});
        });
    }
    std::stable_sort(report.found.begin(), report.found.end(), [&](const FoundWord& a, const FoundWord& b) {
        const int da = std::abs(a.value - value), db = std::abs(b.value - value);
        if (da != db) return da < db;
        if (a.value != b.value) return a.value < b.value;
        if (a.datafile != b.datafile) return a.datafile < b.datafile;
        if (a.system != b.system) return a.system < b.system;  // registry order
        return a.recordnumber < b.recordnumber;
    });
    return report;
}

}  // namespace numerika::cli
