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

const CountingMethod* hebrewfinal() { return findmethod("hebrew-final", LanguageCode::Hebrew); }

int keyvalue(const WordRecord& r, RecordField field) { return fieldvalue(r, field); }

// Words a failed open or read for the user. A missing index and one naming records the data file
// lacks are both cured by a rebuild, so those messages say so; other statuses get their general
// text.
std::string readfailure(const Settings& settings, const StandardIndex& index, FileStatus status) {
    const std::string name = settings.dataname(index.filename);
    if (status == FileStatus::Missing) return name + " is missing: rebuild the indexes (numerika check --repair).";
    if (status == FileStatus::BadIndexEntry)
        return name + " names records that " + std::string(datafilename(index.datafile)) +
               " does not hold: it is older than its data file; rebuild the indexes (numerika check --repair).";
    return name + ": " + std::string(statusmessage(status));
}

}  // namespace

ValueFinder::ValueFinder(const Settings& settings, const CountingMethod* only, std::size_t values)
    : settings_(settings), only_(only), values_(values) {
    for (const CountingMethod* s : storedmethods()) {
        if (only && only != s) continue;
        const int n = s->stored->indexnumber;
        if (std::find(indexes_.begin(), indexes_.end(), n) == indexes_.end()) indexes_.push_back(n);
    }
    if (only && only == hebrewfinal()) indexes_.push_back(HebrewGreekValues);
    kept_.resize(indexes_.size());
}

ValueFinder::Data& ValueFinder::data(int datafile) {
    Data& d = data_[static_cast<std::size_t>(datafile - 1)];
    if (d.tried) return d;
    d.tried = true;
    const std::string name = settings_.dataname(datafilename(datafile));
    const FileStatus status = d.cursor.data().open(name, OpenMode::ReadOnly);
    if (status != FileStatus::Ok) {
        d.error = name + ": " + std::string(statusmessage(status));
        return d;
    }
    d.cursor.datafile = static_cast<std::int16_t>(datafile);
    // Many bisections over the same file read its records all over it:
    // one read of the whole file costs less than their reads one by one.
    if (values_ >= WholeDataFrom) d.cursor.data().readwhole();
    return d;
}

ValueFinder::Kept& ValueFinder::kept(int n) {
    const auto at = static_cast<std::size_t>(std::find(indexes_.begin(), indexes_.end(), n) - indexes_.begin());
    Kept& k = kept_[at];
    if (k.tried) return k;
    k.tried = true;
    const StandardIndex& index = *standardindex(n);
    k.held.datafile = index.datafile;
    k.status = openstandardindex(settings_, k.held, n);
    if (k.status != FileStatus::Ok) return k;
    if (values_ > 1) k.held.index().readwhole();
    // "hfin.idx" holds only the words whose final total differs, so its
    // group is judged by the normal-value index, rebuilt with it. A missing
    // normal-value index is reported by its own scan, not as one of no
    // entries.
    const StandardIndex& judged = n == HebrewFinals ? *standardindex(HebrewGreekValues) : index;
    std::optional<std::int64_t> entries = k.held.recordentries();
    if (n == HebrewFinals) {
        entries = filelength(settings_.dataname(judged.filename));
        if (entries) *entries /= static_cast<std::int64_t>(IndexEntrySize);
    }
    const std::int64_t records = data(index.datafile).cursor.datarecords();
    if (entries && records > *entries)
        k.warning = settings_.dataname(judged.filename) + " has " + std::to_string(*entries) + " entries for " +
                    std::to_string(records) + " records of " + std::string(datafilename(index.datafile)) +
                    ": it is out of date and the answer may miss new words.";
    return k;
}

// Reads the entries of index n whose values lie in lo..hi, in index order.
void ValueFinder::scanrange(int n, int lo, int hi, FindReport& report,
                            const std::function<void(const IndexCursor&)>& each) {
    const StandardIndex& index = *standardindex(n);
    Data& d = data(index.datafile);
    if (!d.error.empty()) {
        report.errors.push_back(d.error);
        return;
    }
    Kept& k = kept(n);
    if (k.status != FileStatus::Ok) {
        report.errors.push_back(readfailure(settings_, index, k.status));
        return;
    }
    if (!k.warning.empty()) report.warnings.push_back(k.warning);

    // The index goes into the data file's cursor for this search and back
    // to its own cursor after it, whatever way the search ends.
    IndexCursor& cursor = d.cursor;
    cursor.swapindex(k.held);
    struct SwapBack {
        IndexCursor& a;
        IndexCursor& b;
        ~SwapBack() { a.swapindex(b); }
    } swapback{cursor, k.held};
    setentrycount(cursor, EntryCountRule::IndexEntries);
    if (cursor.count < 1) return;

    const RecordField keytype = index.key;
    const SearchReport search = findkey(cursor, keytype, "", lo);
    report.mostprobes = std::max(report.mostprobes, search.probes);
    if (!usable(search.status)) {
        report.errors.push_back(readfailure(settings_, index, search.status));
        return;
    }
    // On a match findkey leaves the first equal entry in the buffer; on a
    // miss it stops at a neighbour of the place lo would take: step to the
    // first entry whose value is lo or more. held is the entry whose record
    // the buffer holds, so that it is not read again.
    std::int64_t p = cursor.position;
    std::int64_t held = cursor.found == 1 ? p : 0;
    FileStatus status = FileStatus::Ok;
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
            report.errors.push_back(readfailure(settings_, index, status));
            return;
        }
        const int v = keyvalue(cursor.record, keytype);
        if (v > hi) break;
        if (v >= lo && !cursor.record.isdeleted()) each(cursor);
    }
}

FindReport ValueFinder::find(int value, int near) {
    FindReport report;
    const int lo = std::max(value - near, -32768), hi = std::min(value + near, 32767);
    const CountingMethod* const only = only_;
    const CountingMethod* const finals = hebrewfinal();
    for (const int n : indexes_) {
        const StandardIndex& index = *standardindex(n);
        scanrange(n, lo, hi, report, [&](const IndexCursor& c) {
            const WordRecord& r = c.record;
            // The system of the record in this index: the Hebrew and Greek
            // file holds both languages, any code but Greek counting as Hebrew.
            const std::int16_t language = index.datafile == 2                 ? LanguageCode::Enochian
                                          : r.language == LanguageCode::Greek ? LanguageCode::Greek
                                                                              : LanguageCode::Hebrew;
            const CountingMethod* system = storedmethod(language, index.key);
            const std::int16_t v = storedvalue(*system, r);
            if (only == finals && n == HebrewGreekValues) {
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

FindReport findvalue(const Settings& settings, int value, int near, const CountingMethod* only) {
    return ValueFinder(settings, only, 1).find(value, near);
}

}  // namespace numerika::cli
