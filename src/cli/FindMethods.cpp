// One pass over the data files, counting each word in the methods asked.
#include "cli/FindMethods.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cli/LiveRecords.h"
#include "records/DataFiles.h"

namespace numerika::cli {

namespace {

// The values asked, sorted, each with its place in the order given.
struct Wanted {
    std::int64_t value;
    std::size_t asked;
};

std::int64_t distance(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

MethodFindReport findinmethods(const Settings& settings, std::span<const CountingMethod* const> methods,
                               std::span<const std::int64_t> values, std::int64_t near) {
    MethodFindReport report;
    if (values.empty()) return report;  // every word given was refused: nothing to read for
    // Each language's methods (Hebrew, Enochian, Greek: codes 1..3), counted
    // by a plan made once for the pass.
    std::array<std::optional<RecordValues>, 3> bylanguage;
    for (std::int16_t language = 1; language <= 3; ++language) {
        std::vector<const CountingMethod*> own;
        for (const CountingMethod* m : methods)
            if (m->language == language) own.push_back(m);
        bylanguage[static_cast<std::size_t>(language - 1)].emplace(own, language);
    }
    std::vector<Wanted> wanted;
    for (std::size_t i = 0; i < values.size(); ++i) wanted.push_back({values[i], i});
    std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) { return a.value < b.value; });

    const WordRecord* r = nullptr;  // the record at hand
    int datafile = 0, recordnumber = 0;
    bool kept = false;  // whether r is in report.records already
    const auto match = [&](const CountingMethod* m, std::int64_t v) {
        // The first value asked that v can reach, then on while they are near.
        auto at = std::lower_bound(wanted.begin(), wanted.end(), v - near,
                                   [](const Wanted& w, std::int64_t lo) { return w.value < lo; });
        for (; at != wanted.end() && at->value <= v + near; ++at) {
            if (!kept) report.records.push_back(*r), kept = true;
            report.found.push_back(MethodMatch{at->asked, datafile, recordnumber, report.records.size() - 1, m, v});
        }
    };
    const auto& finals = *findmethod("hebrew-final", LanguageCode::Hebrew);

    for (datafile = 1; datafile <= 2; ++datafile) {
        const bool needed = datafile == 2 ? !bylanguage[LanguageCode::Enochian - 1]->empty()
                                          : !bylanguage[LanguageCode::Hebrew - 1]->empty() ||
                                                !bylanguage[LanguageCode::Greek - 1]->empty();
        if (!needed) continue;
        const std::string error = eachliverecord(settings, datafile, [&](std::int64_t n, const WordRecord& record) {
            RecordValues& l = *bylanguage[static_cast<std::size_t>(languageofrecord(datafile, record) - 1)];
            if (l.empty()) return;
            r = &record;
            recordnumber = static_cast<int>(n);
            kept = false;
            const std::span<const std::int64_t> got = l.of(record);
            for (std::size_t i = 0; i < got.size(); ++i)
                if (l.methods()[i] != &finals || got[i] != 0) match(l.methods()[i], got[i]);
        });
        if (!error.empty()) report.errors.push_back(error);
    }

    std::stable_sort(report.found.begin(), report.found.end(), [&](const MethodMatch& a, const MethodMatch& b) {
        if (a.asked != b.asked) return a.asked < b.asked;
        const std::int64_t da = distance(a.value, values[a.asked]), db = distance(b.value, values[b.asked]);
        if (da != db) return da < db;
        if (a.value != b.value) return a.value < b.value;
        if (a.datafile != b.datafile) return a.datafile < b.datafile;
        if (a.method != b.method) return a.method < b.method;  // registry order
        return a.recordnumber < b.recordnumber;
    });
    return report;
}

}  // namespace numerika::cli
