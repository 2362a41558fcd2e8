// The value table of a data file and what is asked of it.
#include "analysis/ValueCensus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

namespace numerika {

// Computes the value of a record or text in a counting method, gathers such values over a data
// file and answers questions about their distribution. censusfile makes one pass for several
// methods and builds a ValueCensus for each, while valuecolumn keeps the record numbers beside the
// values of a single method. A ValueCensus holds one entry per distinct value in ascending order,
// with counts that add up to records_; its searches, median and bands depend on that.
// needslogscale and bandheight then turn the bands into histogram heights.
std::int64_t recordvalue(const CountingMethod& method, const WordRecord& record) {
    if (method.stored) {
        const std::int16_t v = storedvalue(method, record);
        if (method.rule == MethodRule::WithFinals && v == 0) return record.value1;
        return v;
    }
    const CountingMethod* one = &method;
    std::int64_t value = 0;
    methodvalues({&one, 1}, record.wordtext(), method.language, {&value, 1});
    return value;
}

std::int64_t textvalue(const CountingMethod& method, const CountedText& text) {
    const std::int64_t v = methodvalue(method, text);
    // The same fallback as in recordvalue, but with the normal total counted from the text by the
    // language's first stored method, so that a text and a stored word can be compared.
    if (method.rule == MethodRule::WithFinals && v == 0) return methodvalue(*storedmethodsof(method.language).front(), text);
    return v;
}

// front() requires that the language has at least one stored method.
const CountingMethod& defaultmethod(std::int16_t language) { return *storedmethodsof(language).front(); }

// Sorts its own copy, since ofsorted only merges equal values that stand side by side.
ValueCensus::ValueCensus(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    *this = ofsorted(values);
}

ValueCensus ValueCensus::ofsorted(std::span<const std::int64_t> values) {
    ValueCensus c;
    c.records_ = static_cast<std::int64_t>(values.size());
    for (const std::int64_t v : values) {
        // A new entry starts whenever the value changes: 3, 3, 7 gives {3, 2} and {7, 1}. Unsorted
        // input would enter a value twice and break the binary searches.
        if (c.table_.empty() || c.table_.back().value != v) c.table_.push_back({v, 0});
        ++c.table_.back().count;
    }
    return c;
}

double ValueCensus::median() const {
    if (records_ == 0) return 0;
    // The k-th smallest value (from 0), walking the counts.
    const auto nth = [&](std::int64_t k) {
        for (const ValueCount& c : table_) {
            if (k < c.count) return c.value;
            // Skips this entry's words, leaving k relative to the next entry. The counts add up to
            // records_, so a k below that is found inside the loop.
            k -= c.count;
        }
        return table_.back().value;
    };
    // With an odd number of words both positions are the same. For 3, 3, 7, 8 they are 1 and 2,
    // giving 3 and 7 and a median of 5.
    const std::int64_t lower = nth((records_ - 1) / 2), upper = nth(records_ / 2);
    return (static_cast<double>(lower) + static_cast<double>(upper)) / 2;
}

std::int64_t ValueCensus::count(std::int64_t value) const {
    const auto at = std::lower_bound(table_.begin(), table_.end(), value,
                                     [](const ValueCount& c, std::int64_t v) { return c.value < v; });
    // lower_bound stops at the first entry not below value, which for a value no word has is a
    // larger one or the end.
    return at != table_.end() && at->value == value ? at->count : 0;
}

std::int64_t ValueCensus::wordsin(std::int64_t from, std::int64_t to) const {
    const auto less = [](const ValueCount& c, std::int64_t v) { return c.value < v; };
    auto at = std::lower_bound(table_.begin(), table_.end(), from, less);
    std::int64_t n = 0;
    // Both ends are included; from need not be in the table, and a from above to gives 0.
    for (; at != table_.end() && at->value <= to; ++at) n += at->count;
    return n;
}

ValueCensus::Window ValueCensus::windowaround(std::int64_t value) {
    // 100 gives w = 10 and the window 90..110; 3 gives w = 5 and the window 0..8, cut off at 0.
    const std::int64_t w = std::max<std::int64_t>(5, (value < 0 ? -value : value) / 10);
    return {value >= 0 ? std::max<std::int64_t>(0, value - w) : value - w, value + w};
}

double ValueCensus::expected(std::int64_t value) const {
    const Window w = windowaround(value);
    // Divides by the width after the cut, so small values are not diluted by numbers below 0: 18
    // words in 0..8 make 2 per value. The width is at least 6, so never zero.
    return static_cast<double>(wordsin(w.from, w.to)) / static_cast<double>(w.to - w.from + 1);
}

double ValueCensus::ratio(std::int64_t value) const {
    const double e = expected(value);
    // expected is 0 only when the window holds no words, and then count is 0 as well; the test
    // avoids 0 / 0.
    return e > 0 ? static_cast<double>(count(value)) / e : 0;
}

std::vector<ValueCount> ValueCensus::mostshared(std::size_t n) const {
    // Sorts a copy, because table_ must stay in order of value.
    std::vector<ValueCount> out = table_;
    const auto first = [](const ValueCount& a, const ValueCount& b) {
        return a.count != b.count ? a.count > b.count : a.value < b.value;
    };
    // Keeps the end of the sorted part inside the table when more values are asked for than exist.
    n = std::min(n, out.size());
    std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), first);
    out.resize(n);
    return out;
}

std::vector<ValueBand> ValueCensus::bands(std::size_t most) const {
    if (table_.empty() || most == 0) return {};
    // Division rounding down, where plain / rounds toward zero: -3 by 10 gives -1, so -3 falls in
    // the band -10..-1 and not in the one starting at 0.
    const auto floordiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    const std::int64_t lo = smallest(), hi = largest();
    std::int64_t width = 1;
    for (std::int64_t power = 1;; power *= 10) {
        // Widths are tried in ascending order, so the first that fits is the narrowest. For values
        // 3..47 and most = 10, widths 1 and 2 need 45 and 23 bands, and 5 needs exactly 10, from
        // 0..4 to 45..49.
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
    // Bands start at multiples of width, and those without words are made too, so gaps stay
    // visible and the next loop can index directly.
    for (std::int64_t b = first; b <= last; ++b) out.push_back({b * width, b * width + width - 1, 0});
    for (const ValueCount& c : table_) out[static_cast<std::size_t>(floordiv(c.value, width) - first)].count += c.count;
    return out;
}

namespace {

// The values with their records put in ascending order of value, the
// records in file order within a value. Values over a range not much wider
// than their number (every stored system, and most counted methods over a
// file of words) go by counting, others by a stable sort.
template <class Value>
void ordercolumn(const std::vector<Value>& values, const std::vector<std::int32_t>& records, ValueColumn& out) {
    // records must run parallel to values and be in file order; both branches preserve that order
    // among equal values.
    out.values.resize(values.size());
    out.records.resize(values.size());
    if (values.empty()) return;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const std::int64_t low = *lo;
    const auto range = static_cast<std::uint64_t>(*hi - low);
    // 16-bit values span at most 65535, so they are always counted; wider ranges are counted up to
    // four times the number of values, which bounds the size of start.
    if (range <= std::max<std::uint64_t>(1 << 16, 4 * values.size())) {
        std::vector<std::int32_t> start(static_cast<std::size_t>(range + 2), 0);
        // Counts are stored one slot up, so that after the running sum start[k] is the number of
        // values below low + k. For 5, 3, 5 the sums are 0, 1, 1, 3: the 3 goes to place 0 and the
        // fives to 1 and 2.
        for (const std::int64_t v : values) ++start[static_cast<std::size_t>(v - low + 1)];
        for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
        // Going forward and advancing the slot after each use puts equal values in file order.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto at = static_cast<std::size_t>(start[static_cast<std::size_t>(values[i] - low)]++);
            out.values[at] = values[i];
            out.records[at] = records[i];
        }
        return;
    }
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts positions instead of values, so that each record number can follow its value.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        out.values[i] = values[order[i]];
        out.records[i] = records[order[i]];
    }
}

// A stored system over the held file: its 16-bit fields read in place and
// kept as they are until ordered. False when the file cannot be held.
bool storedcolumn(OpenDataFile& file, int datafile, std::int16_t language, const CountingMethod& method,
                  ValueColumn& out) {
    // Gives up before out is touched, so valuecolumn can fill the same column by its other route.
    if (!file.readwhole()) return false;
    std::vector<std::int16_t> values;
    std::vector<std::int32_t> records;
    values.reserve(static_cast<std::size_t>(file.count()));
    records.reserve(static_cast<std::size_t>(file.count()));
    const std::span<const std::uint8_t> bytes = file.wholerecords();
    std::int32_t n = 1;
    for (std::size_t at = 0; at + WordRecordSize <= bytes.size(); at += WordRecordSize, ++n) {
        const EncodedRecord e{bytes.subspan(at).first<WordRecordSize>()};
        // Skipped records still advance n in the loop header, so the numbers remain positions in
        // the file, counted from 1.
        if (e.isdeleted() || languageofrecord(datafile, e) != language) continue;
        values.push_back(static_cast<std::int16_t>(censuspass::storedvalue(method, e)));
        records.push_back(n);
    }
    // A trailing partial record that counts, read as read() pads it.
    if (n <= file.count()) {
        WordRecord r;
        if (const FileStatus st = file.read(n, r); !usable(st)) {
            // A failed read is only noted: the complete records before it are still ordered and
            // returned, so callers must look at status.
            out.status = st;
            out.failedrecord = n;
        } else if (!r.isdeleted() && languageofrecord(datafile, r) == language) {
            values.push_back(static_cast<std::int16_t>(recordvalue(method, r)));
            records.push_back(n);
        }
    }
    ordercolumn(values, records, out);
    return true;
}

}  // namespace

ValueColumn valuecolumn(OpenDataFile& file, int datafile, std::int16_t language, const CountingMethod& method) {
    // One pass over the file: a stored system is read from its field in
    // place, any other method counted from the word. The file stays held:
    // the words a command then shows are read from it.
    ValueColumn out;
    // A false result falls through to forlivewords, which reads one record at a time when the file
    // cannot be held.
    if (method.stored && storedcolumn(file, datafile, language, method, out)) return out;
    std::vector<std::int64_t> values;
    std::vector<std::int32_t> records;
    values.reserve(static_cast<std::size_t>(file.count()));
    records.reserve(static_cast<std::size_t>(file.count()));
    const CountingMethod* methods[] = {&method};
    out.status = forlivewords(
        file, datafile, language, methods,
        [&](std::int64_t n, std::span<const std::int64_t> v) {
            // Copied at once, because forlivewords reuses the buffer behind v for the next record.
            values.push_back(v[0]);
            records.push_back(static_cast<std::int32_t>(n));
        },
        &out.failedrecord);
    ordercolumn(values, records, out);
    return out;
}

FileCensus censusfile(OpenDataFile& file, int datafile, std::int16_t language,
                      std::span<const CountingMethod* const> methods) {
    FileCensus out;
    std::vector<std::vector<std::int64_t>> values(methods.size());
    for (auto& v : values) v.reserve(static_cast<std::size_t>(file.count()));
    out.status = forlivewords(file, datafile, language, methods,
                              [&](std::int64_t, std::span<const std::int64_t> got) {
                                  // Values arrive in the order of methods, so index i keeps each
                                  // method's values apart.
                                  for (std::size_t i = 0; i < got.size(); ++i) values[i].push_back(got[i]);
                              },
                              &out.failedrecord);
    out.methods.reserve(methods.size());
    // Each list is moved into its census and sorted there. After a failed read the censuses cover
    // only the records before it.
    for (auto& v : values) out.methods.emplace_back(std::move(v));
    return out;
}

bool needslogscale(const std::vector<ValueBand>& bands) {
    std::int64_t least = 0, most = 0;
    for (const ValueBand& b : bands) {
        if (b.count == 0) continue;
        // 0 can stand for "none seen yet" because empty bands are skipped above.
        least = least == 0 ? b.count : std::min(least, b.count);
        most = std::max(most, b.count);
    }
    // Smallest and largest counts of 3 and 300 ask for a log scale, 3 and 299 do not; without any
    // words least stays 0 and the answer is false.
    return least > 0 && most >= 100 * least;
}

int bandheight(std::int64_t count, std::int64_t most, int steps, bool log) {
    if (count <= 0 || most <= 0) return 0;
    // Adding 1 keeps a count of 1 above zero, as log10(1) is 0. With most = 99 and 10 steps, a
    // count of 9 reaches 5 on the log scale and 1 on the linear one.
    const double share = log ? std::log10(1.0 + static_cast<double>(count)) / std::log10(1.0 + static_cast<double>(most))
                             : static_cast<double>(count) / static_cast<double>(most);
    // A small share can round to 0, such as 1 of 200 over 10 steps, and is lifted to 1 so the band
    // stays visible.
    return std::max(1, static_cast<int>(std::lround(share * steps)));
}

std::string ratiotext(double ratio) {
    char text[32];
    // Two decimals are always written, so removing zeros stops at the point at the latest: 10.00
    // becomes "10." and then "10", not "1".
    std::snprintf(text, sizeof text, "%.2f", ratio);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace numerika
