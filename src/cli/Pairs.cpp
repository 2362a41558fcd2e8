// The pairs of a sum over a table sorted by value.
#include "cli/Pairs.h"

#include <algorithm>

namespace numerika::cli {

namespace {

struct Group {
    std::size_t begin = 0, end = 0;  // the words of one value
    std::size_t size() const { return end - begin; }
};

// The run of words with this value, empty when there is none.
Group groupof(std::span<const std::int64_t> words, std::int64_t value) {
    const auto lo = std::lower_bound(words.begin(), words.end(), value,
                                     [](std::int64_t w, std::int64_t v) { return w < v; });
    auto hi = lo;
    while (hi != words.end() && *hi == value) ++hi;
    return {static_cast<std::size_t>(lo - words.begin()), static_cast<std::size_t>(hi - words.begin())};
}

}  // namespace

PairList findpairs(std::span<const std::int64_t> words, std::int64_t target, std::size_t limit,
                   std::span<const std::size_t> holding) {
    PairList out;
    const auto add = [&](std::size_t a, std::size_t b) {
        if (limit == 0 || out.pairs.size() < limit) out.pairs.push_back({a, b});
    };
    if (!holding.empty()) {
        // Each held word with every word of its partner value; a pair of two
        // held words is met from both sides and kept once.
        std::vector<WordPair> all;
        for (const std::size_t h : holding) {
            const Group g = groupof(words, target - words[h]);
            for (std::size_t p = g.begin; p < g.end; ++p)
                if (p != h) all.push_back({std::min(h, p), std::max(h, p)});
        }
        std::sort(all.begin(), all.end(),
                  [](const WordPair& a, const WordPair& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; });
        all.erase(std::unique(all.begin(), all.end()), all.end());
        out.total = static_cast<std::int64_t>(all.size());
        for (const WordPair& p : all) add(p.first, p.second);
        return out;
    }
    // Groups from the smallest value up, their partners from the largest
    // down, until the two meet.
    std::size_t lo = 0, hi = words.size();
    while (lo < hi) {
        const std::int64_t v = words[lo];
        Group low{lo, lo};
        while (low.end < words.size() && words[low.end] == v) ++low.end;
        const std::int64_t partner = target - v;
        if (partner < v) break;
        while (hi > low.end && words[hi - 1] > partner) --hi;
        if (partner == v) {
            const auto n = static_cast<std::int64_t>(low.size());
            out.total += n * (n - 1) / 2;
            for (std::size_t a = low.begin; a < low.end && (limit == 0 || out.pairs.size() < limit); ++a)
                for (std::size_t b = a + 1; b < low.end; ++b) add(a, b);
            break;
        }
        Group high{hi, hi};
        while (high.begin > low.end && words[high.begin - 1] == partner) --high.begin;
        out.total += static_cast<std::int64_t>(low.size() * high.size());
        for (std::size_t a = low.begin; a < low.end && (limit == 0 || out.pairs.size() < limit); ++a)
            for (std::size_t b = high.begin; b < high.end; ++b) add(a, b);
        lo = low.end;
    }
    return out;
}

}  // namespace numerika::cli
