#pragma once
// Two listings of one folder, taken a moment apart, mostly come in the same order: the
// directory is read the same way each time, and a change adds, removes or rewrites a few
// items in between. Walking both side by side pairs the items that are the same at the
// cost of one comparison each, in the order they lie in memory, and leaves the few others
// to be paired by their keys.
#include <cstddef>
#include <vector>

namespace bw {

struct OrderedPairs {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // For each listed position: the found position paired with it, or kNone.
    std::vector<std::size_t> matchOfListed;
    // The positions left unpaired, each list in increasing order.
    std::vector<std::size_t> restListed;
    std::vector<std::size_t> restFound;
};

// Pairs listed positions [0, listed) with found positions [0, found) where same(i, j), in
// order: a pair is only made past the last one, and each position is paired at most once.
// Where the two part, up to `lookahead` items found (those added) or listed (those gone)
// are skipped to meet again; items rewritten in place are left unpaired side by side. Once
// more than a quarter of the listed items are left over, the two are taken to be in
// different orders and the rest is left unpaired.
template <class Same>
OrderedPairs PairInOrder(std::size_t listed, std::size_t found, Same same,
                         std::size_t lookahead = 4) {
    OrderedPairs pairs;
    pairs.matchOfListed.assign(listed, OrderedPairs::kNone);
    const std::size_t giveUp = listed / 4 + 64;
    std::size_t i = 0, j = 0;
    auto pair = [&] {
        pairs.matchOfListed[i++] = j++;
    };
    while (i < listed && j < found && pairs.restListed.size() <= giveUp) {
        if (same(i, j)) {
            pair();
            continue;
        }
        std::size_t skip = 0;
        for (std::size_t d = 1; d <= lookahead && j + d < found && !skip; ++d)
            if (same(i, j + d)) skip = d;
        if (skip) {
            for (std::size_t k = 0; k < skip; ++k) pairs.restFound.push_back(j++);
            pair();
            continue;
        }
        for (std::size_t d = 1; d <= lookahead && i + d < listed && !skip; ++d)
            if (same(i + d, j)) skip = d;
        if (skip) {
            for (std::size_t k = 0; k < skip; ++k) pairs.restListed.push_back(i++);
            pair();
            continue;
        }
        pairs.restListed.push_back(i++);
        pairs.restFound.push_back(j++);
    }
    for (; i < listed; ++i) pairs.restListed.push_back(i);
    for (; j < found; ++j) pairs.restFound.push_back(j);
    return pairs;
}

}  // namespace bw
