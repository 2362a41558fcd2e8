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

// Standard index numbers of the value keys.
constexpr int HebrewGreekValues = 2, HebrewFinals = 3;

// Hebrew normal and Greek totals share one index, so the number alone does not tell the system;
// findvalue separates them by the record's language. The default case is the Hebrew equivalent,
// the one system not named above it.
int indexofsystem(ValueSystem s) {
    switch (s) {
        case ValueSystem::HebrewNormal: case ValueSystem::Greek: return HebrewGreekValues;
        case ValueSystem::HebrewFinal: return HebrewFinals;
        case ValueSystem::AurumSolis: return 5;
        case ValueSystem::Octal: return 6;
        case ValueSystem::GreekEquivalent: return 7;
        default: return 8;
    }
}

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

// Reads the entries of index n whose values lie in lo..hi, in index order.
void scanrange(const Settings& settings, int n, int lo, int hi, FindReport& report,
               const std::function<void(const IndexCursor&)>& each) {
    // The pointer is used without a test, so n must be the number of a standard index. findvalue
    // passes only results of indexofsystem and HebrewGreekValues.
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
    // The open cursor counts the entries of hfin.idx, which is normally shorter than the data
    // file, so the count is taken from the length of the normal-value index instead. If that file
    // is missing, entries becomes empty and the test below is skipped.
    if (n == HebrewFinals) {
        entries = filelength(settings.dataname(judged.filename));
        if (entries) *entries /= static_cast<std::int64_t>(IndexEntrySize);
    }
    // With 1000 records and 990 entries, ten records cannot be found through this index. That is a
    // warning and the scan goes on, since the entries present can still answer.
    if (entries && cursor.datarecords() > *entries)
        report.warnings.push_back(settings.dataname(judged.filename) + " has " + std::to_string(*entries) +
                                  " entries for " + std::to_string(cursor.datarecords()) + " records of " +
                                  std::string(datafilename(index.datafile)) +
                                  ": it is out of date and the answer may miss new words.");
    // Leaves after the comparison above, so an empty index beside a data file with records is
    // still warned of, and findkey is not called without entries.
    if (cursor.count < 1) return;

    const RecordField keytype = index.key;
    // The search aims at the low end of the range, not at the value asked for, so one forward pass
    // up to hi can cover the whole range.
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
        // A neighbour below lo means that the next entry is the first candidate. If it was the
        // last one, p becomes count + 1 and the loop below does not run: with stored values 3 and
        // 5 and lo 9, p goes from 2 to 3.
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
        // A failed read ends this scan only. Matches already handed to each stay in the report
        // beside the error, and findvalue goes on to its next index.
        if (!usable(status)) {
            report.errors.push_back(readfailure(settings, index, status));
            return;
        }
        const int v = keyvalue(cursor.record, keytype);
        // Entries are in order of value, so the first one above hi ends the scan.
        if (v > hi) break;
        if (v >= lo && !cursor.record.isdeleted()) each(cursor);
    }
}

}  // namespace

// The one table behind names and labels: name is what --system accepts, label is what a match
// prints. Its order is also the order in which findvalue gathers its indexes. Being static, it is
// built at the first call and the returned reference stays valid.
const std::vector<SystemInfo>& valuesystems() {
    static const std::vector<SystemInfo> systems{
        {ValueSystem::HebrewNormal, "hebrew", "Hebrew normal"},
        {ValueSystem::HebrewFinal, "hebrew-final", "Hebrew final"},
        {ValueSystem::Greek, "greek", "Greek"},
        {ValueSystem::AurumSolis, "aurum-solis", "Enochian Aurum Solis"},
        {ValueSystem::Octal, "base-8", "Enochian base-8"},
        {ValueSystem::GreekEquivalent, "greek-equivalent", "Enochian Greek equivalent"},
        {ValueSystem::HebrewEquivalent, "hebrew-equivalent", "Enochian Hebrew equivalent"},
    };
    return systems;
}

// The name must match exactly, capitals included. An unknown one gives an empty result, which
// findcommand turns into a usage error.
std::optional<ValueSystem> parsesystem(std::string_view name) {
    for (const SystemInfo& s : valuesystems())
        if (s.name == name) return s.system;
    return std::nullopt;
}

std::string_view systemlabel(ValueSystem system) {
    for (const SystemInfo& s : valuesystems())
        if (s.system == system) return s.label;
    return {};
}

// Scans each index needed once over value - near to value + near, names the system of every match
// and sorts them all together. near must not be negative, or the range would be empty. Problems
// with one index are gathered in the report and do not stop the others.
FindReport findvalue(const Settings& settings, int value, int near, std::optional<ValueSystem> only) {
    FindReport report;
    // Keeps the range within what a 16-bit value can hold: 32760 with near 10 gives 32750..32767.
    const int lo = std::max(value - near, -32768), hi = std::min(value + near, 32767);
    std::vector<int> indexes;
    for (const SystemInfo& s : valuesystems()) {
        if (only && *only != s.system) continue;
        const int n = indexofsystem(s.system);
        // Hebrew normal and Greek both map to index 2. Without this test a search of all systems
        // would scan it twice and list its words twice; with it the list is 2, 3, 5, 6, 7, 8.
        if (std::find(indexes.begin(), indexes.end(), n) == indexes.end()) indexes.push_back(n);
    }
    // Words whose final total equals the normal one have no entry in the finals index, so a search
    // for Hebrew finals alone must look among the normal values too. In a search of all systems
    // such a word appears once, as Hebrew normal.
    if (only == ValueSystem::HebrewFinal) indexes.push_back(HebrewGreekValues);

    const auto wants = [&](ValueSystem s) { return !only || *only == s; };
    for (const int n : indexes) {
        scanrange(settings, n, lo, hi, report, [&](const IndexCursor& c) {
            const WordRecord& r = c.record;
            FoundWord f{c.datafile, c.recordnumber, r, ValueSystem::HebrewNormal, 0};
            const auto add = [&](ValueSystem s, std::int16_t v) {
                // A shared index also yields words of a system not asked for, such as Hebrew words
                // when only Greek is wanted; they are dropped here.
                if (!wants(s)) return;
                f.system = s;
                f.value = v;
                report.found.push_back(f);
            };
            switch (n) {
                case HebrewGreekValues:
                    // Greek is tested first, as its words share this index. For finals alone, a
                    // word with value1 90 and value2 0 counts as final 90, while one with value2
                    // 650 is left to the finals index, which finds it under 650.
                    if (r.language == LanguageCode::Greek) add(ValueSystem::Greek, r.value1);
                    else if (only == ValueSystem::HebrewFinal) { if (r.value2 == 0) add(ValueSystem::HebrewFinal, r.value1); }
                    else add(ValueSystem::HebrewNormal, r.value1);
                    break;
                case HebrewFinals: add(ValueSystem::HebrewFinal, r.value2); break;
                // From here on each index belongs to one Enochian system, and its number picks the
                // field: 5 to 8 stand for value1 to value4.
                case 5: add(ValueSystem::AurumSolis, r.value1); break;
                case 6: add(ValueSystem::Octal, r.value2); break;
                case 7: add(ValueSystem::GreekEquivalent, r.value3); break;
                default: add(ValueSystem::HebrewEquivalent, r.value4); break;
            }
        });
    }
    // Nearest first, and at equal distance the smaller value: around 100 the order is 100, 99,
    // 101, 98. Data file, system and record number then settle the ties, so the order does not
    // depend on which index was scanned first.
    std::stable_sort(report.found.begin(), report.found.end(), [&](const FoundWord& a, const FoundWord& b) {
        const int da = std::abs(a.value - value), db = std::abs(b.value - value);
        if (da != db) return da < db;
        if (a.value != b.value) return a.value < b.value;
        if (a.datafile != b.datafile) return a.datafile < b.datafile;
        if (a.system != b.system) return a.system < b.system;
        return a.recordnumber < b.recordnumber;
    });
    return report;
}

}  // namespace numerika::cli
