// The value table of a data file and what is asked of it.
#include "analysis/ValueCensus.h"

#include <algorithm>
#include <iterator>
#include <cstdio>

namespace numerika {

std::int16_t recordlanguage(int datafile, const WordRecord& record) {
    if (datafile == 2) return LanguageCode::Enochian;
    return record.language == LanguageCode::Greek ? LanguageCode::Greek : LanguageCode::Hebrew;
}

std::int64_t recordvalue(const CountingMethod& method, const WordRecord& record) {
    if (method.stored) {
        const std::int16_t v = storedvalue(method, record);
        if (method.rule == MethodRule::WithFinals && v == 0) return record.value1;
        return v;
    }
    return methodvalue(method, countcp437(record.wordtext(), method.language));
}

std::int64_t textvalue(const CountingMethod& method, const CountedText& text) {
    const std::int64_t v = methodvalue(method, text);
    if (method.rule == MethodRule::WithFinals && v == 0) return methodvalue(*storedmethodsof(method.language).front(), text);
    return v;
}

const CountingMethod& defaultmethod(std::int16_t language) { return *storedmethodsof(language).front(); }

ValueCensus::ValueCensus(std::vector<std::int64_t> values) : records_(static_cast<std::int64_t>(values.size())) {
    std::sort(values.begin(), values.end());
    for (const std::int64_t v : values) {
        if (table_.empty() || table_.back().value != v) table_.push_back({v, 0});
        ++table_.back().count;
    }
}

double ValueCensus::median() const {
    if (records_ == 0) return 0;
    // The k-th smallest value (from 0), walking the counts.
    const auto nth = [&](std::int64_t k) {
        for (const ValueCount& c : table_) {
            if (k < c.count) return c.value;
            k -= c.count;
        }
        return table_.back().value;
    };
    const std::int64_t lower = nth((records_ - 1) / 2), upper = nth(records_ / 2);
    return (static_cast<double>(lower) + static_cast<double>(upper)) / 2;
}

std::int64_t ValueCensus::count(std::int64_t value) const {
    const auto at = std::lower_bound(table_.begin(), table_.end(), value,
                                     [](const ValueCount& c, std::int64_t v) { return c.value < v; });
    return at != table_.end() && at->value == value ? at->count : 0;
}

std::int64_t ValueCensus::wordsin(std::int64_t from, std::int64_t to) const {
    const auto less = [](const ValueCount& c, std::int64_t v) { return c.value < v; };
    auto at = std::lower_bound(table_.begin(), table_.end(), from, less);
    std::int64_t n = 0;
    for (; at != table_.end() && at->value <= to; ++at) n += at->count;
    return n;
}

ValueCensus::Window ValueCensus::windowaround(std::int64_t value) {
    const std::int64_t w = std::max<std::int64_t>(5, (value < 0 ? -value : value) / 10);
    return {value >= 0 ? std::max<std::int64_t>(0, value - w) : value - w, value + w};
}

double ValueCensus::expected(std::int64_t value) const {
    const Window w = windowaround(value);
    return static_cast<double>(wordsin(w.from, w.to)) / static_cast<double>(w.to - w.from + 1);
}

double ValueCensus::ratio(std::int64_t value) const {
    const double e = expected(value);
    return e > 0 ? static_cast<double>(count(value)) / e : 0;
}

std::vector<ValueCount> ValueCensus::mostshared(std::size_t n) const {
    std::vector<ValueCount> out = table_;
    const auto first = [](const ValueCount& a, const ValueCount& b) {
        return a.count != b.count ? a.count > b.count : a.value < b.value;
    };
    n = std::min(n, out.size());
    std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), first);
    out.resize(n);
    return out;
}

std::vector<ValueBand> ValueCensus::bands(std::size_t most) const {
    if (table_.empty() || most == 0) return {};
    const auto floordiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    const std::int64_t lo = smallest(), hi = largest();
    std::int64_t width = 1;
    for (std::int64_t power = 1;; power *= 10) {
        const std::int64_t widths[] = {power, 2 * power, 5 * power};
        const auto fits = [&](std::int64_t w) { return floordiv(hi, w) - floordiv(lo, w) + 1 <= static_cast<std::int64_t>(most); };
        const auto at = std::find_if(std::begin(widths), std::end(widths), fits);
        if (at != std::end(widths)) {
            width = *at;
            break;
        }
    }
    const std::int64_t first = floordiv(lo, width), last = floordiv(hi, width);
    std::vector<ValueBand> out;
    out.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int64_t b = first; b <= last; ++b) out.push_back({b * width, b * width + width - 1, 0});
    for (const ValueCount& c : table_) out[static_cast<std::size_t>(floordiv(c.value, width) - first)].count += c.count;
    return out;
}

FileStatus forlivewords(DataFile& file, int datafile, std::int16_t language,
                        std::span<const CountingMethod* const> methods,
                        const std::function<void(std::int64_t, const WordRecord&, std::span<const std::int64_t>)>& each,
                        std::int64_t* failed) {
    // The stored systems are read from their fields; the others are
    // counted, all of them in one scan of the word's letters.
    std::vector<const CountingMethod*> counted;
    for (const CountingMethod* m : methods)
        if (!m->stored) counted.push_back(m);
    std::vector<std::int64_t> values(methods.size());
    const std::int64_t records = file.count();
    WordRecord r;
    for (std::int64_t n = 1; n <= records; ++n) {
        if (const FileStatus st = file.read(n, r); !usable(st)) {
            if (failed) *failed = n;
            return st;
        }
        if (r.isdeleted() || recordlanguage(datafile, r) != language) continue;
        std::vector<std::int64_t> computed;
        if (!counted.empty()) computed = methodvalues(counted, countcp437(r.wordtext(), language));
        std::size_t c = 0;
        for (std::size_t i = 0; i < methods.size(); ++i)
            values[i] = methods[i]->stored ? recordvalue(*methods[i], r) : computed[c++];
        each(n, r, values);
    }
    return FileStatus::Ok;
}

FileCensus censusfile(DataFile& file, int datafile, std::int16_t language,
                      std::span<const CountingMethod* const> methods) {
    FileCensus out;
    std::vector<std::vector<std::int64_t>> values(methods.size());
    for (auto& v : values) v.reserve(static_cast<std::size_t>(file.count()));
    out.status = forlivewords(file, datafile, language, methods,
                              [&](std::int64_t, const WordRecord&, std::span<const std::int64_t> got) {
                                  for (std::size_t i = 0; i < got.size(); ++i) values[i].push_back(got[i]);
                              },
                              &out.failedrecord);
    out.methods.reserve(methods.size());
    for (auto& v : values) out.methods.emplace_back(std::move(v));
    return out;
}

std::string ratiotext(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace numerika
