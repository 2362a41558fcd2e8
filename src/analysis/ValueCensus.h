// How often each value occurs among the live words of a data file in a
// counting method: the values of one pass over the file, kept as a sorted
// table of (value, number of words), and what is asked of it: the count of
// a value, the mean count around it, the most shared values, the median,
// and bands for a histogram.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/CountingMethods.h"
#include "records/DataFiles.h"
#include "records/WordRecord.h"

namespace numerika {

// A record's value in a method of its language. A stored system gives the
// field as the record holds it, except that a Hebrew word whose final
// total equals its normal one (value2 0) gives its normal total as the
// value with final letters; any other method is counted over the stored
// word.
std::int64_t recordvalue(const CountingMethod& method, const WordRecord& record);

// A text's value in a method, counted as recordvalue counts a stored word.
std::int64_t textvalue(const CountingMethod& method, const CountedText& text);

// The default method of a language: its first stored system (Hebrew
// normal, which is the standard count; Greek standard; Aurum Solis).
const CountingMethod& defaultmethod(std::int16_t language);

struct ValueCount {
    std::int64_t value = 0;
    std::int64_t count = 0;
    friend bool operator==(const ValueCount&, const ValueCount&) = default;
};

// One band of a histogram: the values from..to and the words in them.
struct ValueBand {
    std::int64_t from = 0, to = 0;
    std::int64_t count = 0;
    friend bool operator==(const ValueBand&, const ValueBand&) = default;
};

class ValueCensus {
public:
    ValueCensus() = default;
    // From the values of the words, in any order.
    explicit ValueCensus(std::vector<std::int64_t> values);
    // From values already in ascending order.
    static ValueCensus ofsorted(std::span<const std::int64_t> values);

    std::int64_t records() const { return records_; }
    std::size_t distinct() const { return table_.size(); }
    bool empty() const { return table_.empty(); }
    std::int64_t smallest() const { return table_.empty() ? 0 : table_.front().value; }
    std::int64_t largest() const { return table_.empty() ? 0 : table_.back().value; }
    // The middle value, or the mean of the two middle ones.
    double median() const;
    const std::vector<ValueCount>& table() const { return table_; }

    // The words with this value.
    std::int64_t count(std::int64_t value) const;
    // The values value - w .. value + w, w being a tenth of the value
    // (rounded down) but at least 5; below 0 only for a negative value.
    struct Window {
        std::int64_t from = 0, to = 0;
    };
    static Window windowaround(std::int64_t value);
    // The mean count of the whole numbers of that window, the value itself
    // among them: how many words a value there has on average.
    double expected(std::int64_t value) const;
    // count / expected: 1 for a value as common as its neighbours, 0 for
    // one no word has.
    double ratio(std::int64_t value) const;
    // The n values most shared, most words first, a tie by the smaller value.
    std::vector<ValueCount> mostshared(std::size_t n) const;

    // Bands of one width covering smallest..largest, the width 1, 2 or 5
    // times a power of ten and the fewest bands no more than most.
    std::vector<ValueBand> bands(std::size_t most) const;

private:
    std::int64_t wordsin(std::int64_t from, std::int64_t to) const;
    std::vector<ValueCount> table_;  // by value
    std::int64_t records_ = 0;
};

namespace censuspass {

// The number of a value field (value1 is 1).
inline int valuenumber(RecordField field) {
    switch (field) {
        case RecordField::Value2: return 2;
        case RecordField::Value3: return 3;
        case RecordField::Value4: return 4;
        default: return 1;
    }
}

// A stored system's value in an encoded record, as recordvalue gives it.
inline std::int64_t storedvalue(const CountingMethod& method, const EncodedRecord& e) {
    const std::int16_t v = e.value(valuenumber(method.stored->field));
    return method.rule == MethodRule::WithFinals && v == 0 ? e.value(1) : v;
}

}  // namespace censuspass

// Every live record of a language in a data file with its values in
// several methods of that language, read once from the first record to the
// last: each(record number, values in the order asked). Records marked for
// deletion and those of other languages are left out. The stored systems
// are read from their fields; the others are counted straight from the
// word's bytes, all of them in one scan of its letters that adds only the
// tables they read. The file is held
// whole for the pass when it can be (readwhole) and stays held; else, and
// for a trailing partial record, the records are read one by one. Ok, or
// the first failed read (the pass stops there, failed then names it).
template <class Each>
FileStatus forlivewords(OpenDataFile& file, int datafile, std::int16_t language,
                        std::span<const CountingMethod* const> methods, Each&& each, std::int64_t* failed = nullptr) {
    std::vector<const CountingMethod*> counted;
    for (const CountingMethod* m : methods)
        if (!m->stored) counted.push_back(m);
    std::vector<std::int64_t> values(methods.size()), computed(counted.size());
    const MethodPlan plan(counted, language);
    const auto visit = [&](std::int64_t n, const EncodedRecord& e) {
        if (e.isdeleted() || languageofrecord(datafile, e) != language) return;
        if (!counted.empty()) plan.values(e.wordtext(), computed);
        std::size_t c = 0;
        for (std::size_t i = 0; i < methods.size(); ++i)
            values[i] = methods[i]->stored ? censuspass::storedvalue(*methods[i], e) : computed[c++];
        each(n, std::span<const std::int64_t>(values));
    };
    const std::int64_t records = file.count();
    std::int64_t n = 1;
    if (file.readwhole()) {
        const std::span<const std::uint8_t> bytes = file.wholerecords();
        for (std::size_t at = 0; at + WordRecordSize <= bytes.size(); at += WordRecordSize, ++n)
            visit(n, EncodedRecord{bytes.subspan(at).template first<WordRecordSize>()});
    }
    WordRecord r;
    for (; n <= records; ++n) {
        if (const FileStatus st = file.read(n, r); !usable(st)) {
            if (failed) *failed = n;
            return st;
        }
        const WordRecord::Bytes b = r.encode();
        visit(n, EncodedRecord{std::span<const std::uint8_t, WordRecordSize>(b)});
    }
    return FileStatus::Ok;
}

// The live words of a language in a data file by their value in one
// method, from one read of the file: values ascending, and within a value
// the records in file order. A stored system is read from its field in
// place and ordered by counting (its values are 16-bit); a counted method
// counts every word and sorts.
struct ValueColumn {
    std::vector<std::int64_t> values;
    std::vector<std::int32_t> records;  // the record number of each value
    FileStatus status = FileStatus::Ok;  // the first failure of a read
    std::int64_t failedrecord = 0;
};
ValueColumn valuecolumn(OpenDataFile& file, int datafile, std::int16_t language, const CountingMethod& method);

// Whether a histogram of these bands needs a log scale: the counts of the
// bands that hold words differ by two orders or more.
bool needslogscale(const std::vector<ValueBand>& bands);
// A band's height on a scale of steps for the largest count most: linear,
// or by log10(1 + count) on a log scale; at least 1 for a band with words.
int bandheight(std::int64_t count, std::int64_t most, int steps, bool log);

// The censuses of several methods of one language over a data file, read
// once from the first record to the last; records marked for deletion and
// those of other languages left out.
struct FileCensus {
    std::vector<ValueCensus> methods;  // in the order asked
    FileStatus status = FileStatus::Ok;  // the first failure of a read
    std::int64_t failedrecord = 0;       // the record that could not be read
};
FileCensus censusfile(OpenDataFile& file, int datafile, std::int16_t language,
                      std::span<const CountingMethod* const> methods);

// A ratio for people: "3.25", "0.5", "12".
std::string ratiotext(double ratio);

}  // namespace numerika
