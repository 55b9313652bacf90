#include "core/ordered_pairs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr auto kNone = bw::OrderedPairs::kNone;
using Items = std::vector<int>;

Items Count(int from, int to) {
    Items items(static_cast<std::size_t>(to - from));
    std::iota(items.begin(), items.end(), from);
    return items;
}

Items Join(std::initializer_list<Items> parts) {
    Items all;
    for (const Items& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Paired {
    bw::OrderedPairs pairs;
    std::size_t comparisons = 0;
};

Paired Pair(const Items& listed, const Items& found) {
    Paired result;
    result.pairs = bw::PairInOrder(listed.size(), found.size(), [&](std::size_t i, std::size_t j) {
        ++result.comparisons;
        return listed[i] == found[j];
    });
    return result;
}

// What holds for any two listings: pairs of equal items, one to one and in order, and
// every position either paired or left over, each exactly once.
void ExpectSound(const Items& listed, const Items& found, const bw::OrderedPairs& pairs) {
    ASSERT_EQ(pairs.matchOfListed.size(), listed.size());
    std::vector<int> foundUses(found.size(), 0);
    std::size_t lastFound = 0;
    bool anyPair = false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::size_t j = pairs.matchOfListed[i];
        if (j == kNone) continue;
        ASSERT_LT(j, found.size());
        EXPECT_EQ(listed[i], found[j]) << "listed " << i;
        if (anyPair) EXPECT_GT(j, lastFound) << "out of order at listed " << i;
        lastFound = j;
        anyPair = true;
        ++foundUses[j];
    }
    std::vector<int> listedUses(listed.size(), 0);
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (pairs.matchOfListed[i] != kNone) ++listedUses[i];
    for (std::size_t k = 0; k < pairs.restListed.size(); ++k) {
        if (k) EXPECT_LT(pairs.restListed[k - 1], pairs.restListed[k]);
        ++listedUses.at(pairs.restListed[k]);
    }
    for (std::size_t k = 0; k < pairs.restFound.size(); ++k) {
        if (k) EXPECT_LT(pairs.restFound[k - 1], pairs.restFound[k]);
        ++foundUses.at(pairs.restFound[k]);
    }
    for (int uses : listedUses) EXPECT_EQ(uses, 1);
    for (int uses : foundUses) EXPECT_EQ(uses, 1);
}

// The changes a refresh meets: each leaves only the changed items over.
TEST(PairInOrder, LeavesOnlyTheChangedItemsOver) {
    const Items all = Count(0, 1000);
    struct Case {
        std::string what;
        Items found;
        std::vector<std::size_t> restListed, restFound;
    };
    const std::vector<Case> cases = {
        {"unchanged", all, {}, {}},
        {"one added first", Join({{-1}, all}), {}, {0}},
        {"one added in the middle", Join({Count(0, 500), {-1}, Count(500, 1000)}), {}, {500}},
        {"one added last", Join({all, {-1}}), {}, {1000}},
        {"four added together", Join({Count(0, 10), {-1, -2, -3, -4}, Count(10, 1000)}), {},
         {10, 11, 12, 13}},
        {"one gone first", Count(1, 1000), {0}, {}},
        {"one gone in the middle", Join({Count(0, 300), Count(301, 1000)}), {300}, {}},
        {"one gone last", Count(0, 999), {999}, {}},
        {"one rewritten", Join({Count(0, 700), {-7}, Count(701, 1000)}), {700}, {700}},
        {"one gone and one added apart",
         Join({Count(0, 100), Count(101, 800), {-1}, Count(800, 1000)}), {100}, {799}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Paired result = Pair(all, c.found);
        ExpectSound(all, c.found, result.pairs);
        EXPECT_EQ(result.pairs.restListed, c.restListed);
        EXPECT_EQ(result.pairs.restFound, c.restFound);
        EXPECT_LE(result.comparisons, all.size() + 20) << "about one comparison an item";
    }
}

// More added or gone together than it looks ahead, or listings in unrelated orders: what
// it cannot pair in order is left over, soundly, and the search stays short.
TEST(PairInOrder, WhatItCannotPairInOrderIsLeftOverSoundly) {
    const Items all = Count(0, 1000);
    Items reversed(all.rbegin(), all.rend());
    Items shuffled;
    for (int k = 0; k < 1000; ++k) shuffled.push_back((k * 617) % 1000);
    const std::vector<std::pair<std::string, Items>> cases = {
        {"nine added together", Join({Count(0, 10), Count(-9, 0), Count(10, 1000)})},
        {"reversed", reversed},
        {"shuffled", shuffled},
        {"nothing in common", Count(5000, 6000)},
        {"duplicates", Join({{5, 5, 5}, all})},
    };
    for (const auto& [what, found] : cases) {
        SCOPED_TRACE(what);
        const Paired result = Pair(all, found);
        ExpectSound(all, found, result.pairs);
        EXPECT_LE(result.comparisons, 9 * all.size()) << "at most the look ahead each way";
    }
    EXPECT_LE(Pair(all, reversed).comparisons, 9 * (all.size() / 4 + 70))
        << "unrelated orders are given up early";
}

TEST(PairInOrder, EmptySides) {
    EXPECT_EQ(Pair({}, {1, 2}).pairs.restFound, (std::vector<std::size_t>{0, 1}));
    const Paired gone = Pair({1, 2}, {});
    EXPECT_EQ(gone.pairs.restListed, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(gone.pairs.matchOfListed, (std::vector<std::size_t>{kNone, kNone}));
}

}  // namespace
