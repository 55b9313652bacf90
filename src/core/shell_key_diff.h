#pragma once
// The partial refresh of the shell list compares what is listed with what the folder holds
// now, by a key per item (its parsing name). Hashing keeps this linear, so a folder of
// 100,000 items refreshes in one pass.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace bw {

struct KeyDiff {
    // For each listed item: the index of the found item with the same key, or kGone.
    std::vector<std::size_t> matchOfListed;
    // Found items with no listed counterpart, in the order found.
    std::vector<std::size_t> added;
    static constexpr std::size_t kGone = static_cast<std::size_t>(-1);
};

// Keys are matched one to one, so a key listed twice but found once keeps one item.
template <class Key, class Hash = std::hash<Key>>
KeyDiff DiffKeys(const std::vector<Key>& listed, const std::vector<Key>& found) {
    std::unordered_map<Key, std::size_t, Hash> first;
    first.reserve(found.size());
    std::vector<std::size_t> nextSame(found.size(), KeyDiff::kGone);
    std::vector<std::size_t> lastSame(found.size(), KeyDiff::kGone);
    for (std::size_t i = 0; i < found.size(); ++i) {
        auto [it, inserted] = first.try_emplace(found[i], i);
        if (!inserted) {
            const std::size_t head = it->second;
            const std::size_t tail = lastSame[head] == KeyDiff::kGone ? head : lastSame[head];
            nextSame[tail] = i;
            lastSame[head] = i;
        }
    }

    KeyDiff diff;
    diff.matchOfListed.assign(listed.size(), KeyDiff::kGone);
    std::vector<bool> taken(found.size(), false);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        auto it = first.find(listed[i]);
        if (it == first.end()) continue;
        for (std::size_t j = it->second; j != KeyDiff::kGone; j = nextSame[j]) {
            if (!taken[j]) {
                taken[j] = true;
                diff.matchOfListed[i] = j;
                break;
            }
        }
    }
    for (std::size_t j = 0; j < found.size(); ++j)
        if (!taken[j]) diff.added.push_back(j);
    return diff;
}

}  // namespace bw
