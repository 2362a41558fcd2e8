// The in-memory sort behind every index: a quicksort of (record number, key)
// entries in ascending order of key, ties by record number. One generic
// routine takes the ordering; sorttext and sortvalues are its two uses.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace numerika {

// A text key of Width bytes (blank-padded code page 437, compared over the
// full width as unsigned bytes) with the number of its data record.
template <std::size_t Width>
struct TextKeyEntry {
    std::int16_t recordnumber = 0;
    std::array<char, Width> key{};
};

// The rebuild's text entries hold a whole 30-byte word or meaning field.
using TextSortEntry = TextKeyEntry<30>;

struct ValueSortEntry {
    std::int16_t recordnumber = 0;
    std::int16_t value = 0;
};

// Orderings: true when a comes before b.
struct TextOrder {
    template <std::size_t Width>
    bool operator()(const TextKeyEntry<Width>& a, const TextKeyEntry<Width>& b) const {
        // Unsigned byte order, so code 4 (the deleted mark) sorts before a
        // blank and capitals before small letters. Eight bytes are compared
        // at a time as big-endian words, which orders them as memcmp does.
        std::size_t i = 0;
        for (; i + 8 <= Width; i += 8) {
            const std::uint64_t x = bigendian8(a.key.data() + i), y = bigendian8(b.key.data() + i);
            if (x != y) return x < y;
        }
        for (; i < Width; ++i) {
            const auto x = static_cast<unsigned char>(a.key[i]), y = static_cast<unsigned char>(b.key[i]);
            if (x != y) return x < y;
        }
        return a.recordnumber < b.recordnumber;
    }

private:
    static std::uint64_t bigendian8(const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }
};

struct ValueOrder {
    bool operator()(const ValueSortEntry& a, const ValueSortEntry& b) const {
        // (value, record number) as one signed 32-bit number: record
        // numbers are 1..32767, so the value decides and the record number
        // breaks ties.
        return pack(a) < pack(b);
    }

private:
    static std::int32_t pack(const ValueSortEntry& e) {
        return static_cast<std::int32_t>(e.value) * 65536 + static_cast<std::uint16_t>(e.recordnumber);
    }
};

// The midpoint of low and high, a half going to the even neighbour
// (1, 4 -> 2; 1, 6 -> 4; 2, 5 -> 4).
constexpr int sortmidpoint(int low, int high) {
    const int sum = low + high;
    int m = sum / 2;  // operands are positive element numbers
    if (sum % 2 != 0 && m % 2 != 0) ++m;
    return m;
}

// Sorts elements low..high of array, where element k is array[k - 1];
// low and high are clamped to the array. Each level copies the pivot at the
// rounded midpoint before anything moves and partitions by two scans. The
// smaller part is sorted by recursion and the larger by the loop, so the
// depth stays below log2(n) + 2 whatever the input; since no two entries
// are equal in the ordering, the order in which the two disjoint parts are
// sorted does not change the result. Returns the deepest level reached
// (1 for a single partition, 0 for a range of fewer than two elements).
template <class Entry, class Before>
int indexquicksort(std::span<Entry> array, int low, int high, Before before, int depth = 1) {
    if (low < 1) low = 1;
    if (high > static_cast<int>(array.size())) high = static_cast<int>(array.size());
    int deepest = 0;
    Entry* const first = array.data();  // element k is first[k - 1]
    while (low < high) {
        if (deepest < depth) deepest = depth;
        const Entry pivot = first[sortmidpoint(low, high) - 1];
        int i = low;
        int j = high;
        do {
            while (before(first[i - 1], pivot)) ++i;
            while (before(pivot, first[j - 1])) --j;
            if (i <= j) {
                std::swap(first[i - 1], first[j - 1]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Parts low..j and i..high.
        if (j - low < high - i) {
            if (low < j) deepest = std::max(deepest, indexquicksort(array, low, j, before, depth + 1));
            low = i;
        } else {
            if (i < high) deepest = std::max(deepest, indexquicksort(array, i, high, before, depth + 1));
            high = j;
        }
    }
    return deepest;
}

// Elements low..high (from 1) of a text or value array into index order.
void sorttext(int low, int high, std::span<TextSortEntry> array);
void sortvalues(int low, int high, std::span<ValueSortEntry> array);

}  // namespace numerika
