#pragma once
// The partial refresh of the shell list compares what is listed with what the folder holds
// now, by a key per item (its parsing name). Hashing keeps this linear, so a folder of
// 100,000 items refreshes in one pass. The table is a flat array of positions sized once,
// open addressing: no allocation per key, and keys are never copied.
#include <cstddef>
#include <cstdint>
#include <functional>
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
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::size_t capacity = 16;
    while (capacity < found.size() * 2) capacity *= 2;
    const std::size_t mask = capacity - 1;
    // Each slot holds the first found index of one key; later ones with the same key hang
    // off it in nextSame.
    std::vector<std::uint32_t> slots(capacity, kEmpty);
    std::vector<std::uint32_t> nextSame(found.size(), kEmpty);
    std::vector<std::uint32_t> lastSame(found.size(), kEmpty);
    const Hash hash{};
    auto slotOf = [&](const Key& key) -> std::uint32_t& {
        for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask)
            if (slots[at] == kEmpty || found[slots[at]] == key) return slots[at];
    };
    for (std::size_t i = 0; i < found.size(); ++i) {
        std::uint32_t& slot = slotOf(found[i]);
        const auto index = static_cast<std::uint32_t>(i);
        if (slot == kEmpty) {
            slot = index;
            continue;
        }
        const std::uint32_t tail = lastSame[slot] == kEmpty ? slot : lastSame[slot];
        nextSame[tail] = index;
        lastSame[slot] = index;
    }

    KeyDiff diff;
    diff.matchOfListed.assign(listed.size(), KeyDiff::kGone);
    std::vector<bool> taken(found.size(), false);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::uint32_t first = slotOf(listed[i]);
        for (std::uint32_t j = first; j != kEmpty; j = nextSame[j]) {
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
