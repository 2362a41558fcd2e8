// The index sort: its order against std::stable_sort on random entries, the
// orders that matter to the indexes, and the bounded recursion depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "records/IndexSort.h"

namespace numerika {
namespace {

template <std::size_t W>
TextKeyEntry<W> textentry(int recordnumber, const std::string& key) {
    TextKeyEntry<W> e;
    e.recordnumber = static_cast<std::int16_t>(recordnumber);
    e.key.fill(' ');
    std::copy_n(key.begin(), std::min(key.size(), W), e.key.begin());
    return e;
}

std::vector<int> recordnumbers(const auto& entries) {
    std::vector<int> out;
    for (const auto& e : entries) out.push_back(e.recordnumber);
    return out;
}

TEST(IndexSort, MidpointRoundsHalfToEven) {
    struct Case {
        int low, high, mid;
    };
    for (const Case c : {Case{1, 4, 2}, Case{1, 6, 4}, Case{2, 5, 4}, Case{1, 2, 2}, Case{1, 3, 2},
                         Case{3, 4, 4}, Case{1, 32767, 16384}, Case{32766, 32767, 32766}})
        EXPECT_EQ(sortmidpoint(c.low, c.high), c.mid) << c.low << ".." << c.high;
}

TEST(IndexSort, TextOrderIsUnsignedBytesOverFullWidthThenRecordNumber) {
    std::vector<TextSortEntry> a = {
        textentry<30>(1, "abc"),          // small letters after capitals
        textentry<30>(2, "ABCD"),         // a longer extension after its stem
        textentry<30>(3, "\x04" "ZZZ"),   // the deleted mark before everything
        textentry<30>(4, "ABC"),
        textentry<30>(5, "\x80" "A"),     // codes above 127 after ASCII
        textentry<30>(6, "ABC"),          // equal key: record number decides
        textentry<30>(7, " A"),           // a leading blank before letters
        textentry<30>(8, "Abc"),
    };
    sorttext(1, static_cast<int>(a.size()), a);
    EXPECT_EQ(recordnumbers(a), (std::vector<int>{3, 7, 4, 6, 2, 8, 1, 5}));
}

TEST(IndexSort, ValueOrderIsSigned16BitThenRecordNumber) {
    std::vector<ValueSortEntry> a = {{1, 5}, {2, -32768}, {7, 26}, {4, 0}, {3, 26}, {6, -1}, {5, 32767}};
    sortvalues(1, static_cast<int>(a.size()), a);
    EXPECT_EQ(recordnumbers(a), (std::vector<int>{2, 6, 4, 1, 3, 7, 5}));
}

TEST(IndexSort, SortsOnlyTheGivenRangeAndReadsNothingForShortRanges) {
    std::vector<ValueSortEntry> a = {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}};
    sortvalues(2, 4, a);
    EXPECT_EQ(recordnumbers(a), (std::vector<int>{1, 4, 3, 2, 5}));

    int comparisons = 0;
    auto counting = [&](const ValueSortEntry& x, const ValueSortEntry& y) {
        ++comparisons;
        return ValueOrder{}(x, y);
    };
    std::vector<ValueSortEntry> none;
    EXPECT_EQ(indexquicksort(std::span(none), 1, 0, counting), 0);
    EXPECT_EQ(indexquicksort(std::span(a), 3, 3, counting), 0);
    EXPECT_EQ(indexquicksort(std::span(a), 4, 2, counting), 0);
    EXPECT_EQ(comparisons, 0);
}

// Random entries drawn from a small alphabet (so keys collide often) come
// out exactly as std::stable_sort orders them by (key, record number).
TEST(IndexSort, MatchesStableSortOnRandomEntries) {
    std::mt19937 rng(20261222);
    const std::string alphabet = std::string("\x04 AaBb\x80\xff", 8);
    for (int round = 0; round < 200; ++round) {
        const int n = std::uniform_int_distribution<int>(0, round < 100 ? 40 : 3000)(rng);
        const int width = std::uniform_int_distribution<int>(0, 4)(rng);
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = k + 1;
        std::shuffle(order.begin(), order.end(), rng);  // record numbers in any order

        std::vector<TextSortEntry> texts;
        std::vector<ValueSortEntry> values;
        for (int r : order) {
            std::string key;
            for (int c = 0; c < width; ++c)
                key.push_back(alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)]);
            texts.push_back(textentry<30>(r, key));
            const int range = round % 2 ? 3 : 32767;
            values.push_back({static_cast<std::int16_t>(r),
                              static_cast<std::int16_t>(std::uniform_int_distribution<int>(-range, range)(rng))});
        }

        auto textref = texts;
        std::stable_sort(textref.begin(), textref.end(), [](const TextSortEntry& x, const TextSortEntry& y) {
            const auto ux = std::basic_string_view<unsigned char>(
                reinterpret_cast<const unsigned char*>(x.key.data()), x.key.size());
            const auto uy = std::basic_string_view<unsigned char>(
                reinterpret_cast<const unsigned char*>(y.key.data()), y.key.size());
            return ux != uy ? ux < uy : x.recordnumber < y.recordnumber;
        });
        auto valueref = values;
        std::stable_sort(valueref.begin(), valueref.end(), [](const ValueSortEntry& x, const ValueSortEntry& y) {
            return x.value != y.value ? x.value < y.value : x.recordnumber < y.recordnumber;
        });

        sorttext(1, n, texts);
        sortvalues(1, n, values);
        ASSERT_EQ(recordnumbers(texts), recordnumbers(textref)) << "round " << round;
        ASSERT_EQ(recordnumbers(values), recordnumbers(valueref)) << "round " << round;
        for (std::size_t k = 0; k < texts.size(); ++k) ASSERT_EQ(texts[k].key, textref[k].key);
        for (std::size_t k = 0; k < values.size(); ++k) ASSERT_EQ(values[k].value, valueref[k].value);
    }
}

// The special-index builder sorts 10-byte keys with the same routine.
TEST(IndexSort, NarrowTextKeysUseTheSameOrder) {
    std::vector<TextKeyEntry<10>> a = {textentry<10>(2, "B"), textentry<10>(1, "B"), textentry<10>(3, "A")};
    indexquicksort(std::span(a), 1, 3, TextOrder{});
    EXPECT_EQ(recordnumbers(a), (std::vector<int>{3, 1, 2}));
}

// 32767 entries that are all equal, already sorted, reversed, or shaped to
// make the midpoint pivot a poor split: the result is ordered and the
// recursion never goes deeper than log2(32767) + 2 levels.
TEST(IndexSort, FullArraysKeepTheRecursionShallow) {
    constexpr int n = 32767;
    struct Shape {
        const char* name;
        int (*value)(int r);
    };
    const Shape shapes[] = {
        {"equal", [](int) { return 7; }},
        {"sorted", [](int r) { return r - 16000; }},
        {"reversed", [](int r) { return 16000 - r; }},
        {"organ pipe", [](int r) { return r <= n / 2 ? r : n - r; }},
        {"sawtooth", [](int r) { return r % 3; }},
    };
    for (const Shape& s : shapes) {
        std::vector<ValueSortEntry> a;
        for (int r = 1; r <= n; ++r)
            a.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(s.value(r))});
        const int depth = indexquicksort(std::span(a), 1, n, ValueOrder{});
        EXPECT_LE(depth, 17) << s.name;
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end(), ValueOrder{})) << s.name;
    }

    std::vector<TextSortEntry> equal(n);
    for (int r = 1; r <= n; ++r) equal[static_cast<std::size_t>(r - 1)] = textentry<30>(r, "ADAM");
    EXPECT_LE(indexquicksort(std::span(equal), 1, n, TextOrder{}), 17);
    EXPECT_TRUE(std::is_sorted(equal.begin(), equal.end(), TextOrder{}));
}

// An input made by an adversary (values fixed lazily so that every pivot
// lands at an end of its range) costs the quicksort a quadratic number of
// comparisons and would nest one level per element in a sort that always
// recursed into its left part; here the depth stays logarithmic.
TEST(IndexSort, AdversarialInputKeepsTheRecursionShallow) {
    constexpr int n = 4000;
    const int gas = n;
    std::vector<int> val(n, gas);
    int solid = 0;
    int candidate = -1;
    long comparisons = 0;
    auto adversary = [&](const ValueSortEntry& a, const ValueSortEntry& b) {
        ++comparisons;
        const int x = a.recordnumber - 1, y = b.recordnumber - 1;
        if (val[x] == gas && val[y] == gas) val[x == candidate ? x : y] = solid++;
        if (val[x] == gas) candidate = x;
        else if (val[y] == gas) candidate = y;
        return val[x] != val[y] ? val[x] < val[y] : x < y;
    };
    std::vector<ValueSortEntry> probe;
    for (int r = 1; r <= n; ++r) probe.push_back({static_cast<std::int16_t>(r), 0});
    indexquicksort(std::span(probe), 1, n, adversary);
    for (int& v : val)
        if (v == gas) v = solid++;
    ASSERT_GT(comparisons, long{n} * n / 8) << "the adversary did not find a bad input";

    std::vector<ValueSortEntry> killer;
    for (int r = 1; r <= n; ++r) killer.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(val[r - 1])});
    EXPECT_LE(indexquicksort(std::span(killer), 1, n, ValueOrder{}), 14);
    EXPECT_TRUE(std::is_sorted(killer.begin(), killer.end(), ValueOrder{}));
}

}  // namespace
}  // namespace numerika
