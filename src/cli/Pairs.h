// Pairs of words whose values add up to a number, from the words sorted
// by value: each value's partner group is found by one walk from both ends
// of the table, so the work is linear in the words (and in the pairs
// listed), never a comparison of every pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>


namespace numerika::cli {

struct WordPair {
    std::size_t first = 0, second = 0;  // indexes into the words, first before second
    friend bool operator==(const WordPair&, const WordPair&) = default;
};

struct PairList {
    std::vector<WordPair> pairs;  // by the first word, then the second; at most the limit
    std::int64_t total = 0;       // every pair, listed or not
};

// values: the words' values in ascending order (the words in the order
// asked within a value). Every unordered pair of two different words whose
// values add up to target, the first word the one earlier in that order;
// at most limit of them listed (0 for all). With holding, only the pairs
// that hold one of the words at these indexes.
PairList findpairs(std::span<const std::int64_t> values, std::int64_t target, std::size_t limit,
                   std::span<const std::size_t> holding = {});

}  // namespace numerika::cli
