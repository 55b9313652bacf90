#include "core/shell_run_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

namespace {

struct Counted {
    int calls = 0;
    bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) {
        ++calls;
        return a.first < b.first;
    }
};

std::vector<std::pair<int, int>> Tagged(const std::vector<int>& keys) {
    std::vector<std::pair<int, int>> items;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) items.emplace_back(keys[i], i);
    return items;
}

TEST(RunSort, SortsStablyWhateverTheInput) {
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 3, 10, 257, 5000}) {
        std::vector<int> keys(size);
        for (int& k : keys) k = static_cast<int>(random() % 50);  // many ties
        auto items = Tagged(keys);
        auto expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        bw::RunSort(items, Counted{});
        EXPECT_EQ(items, expected) << "size " << size;
    }
}

TEST(RunSort, OrderedOrReversedInputCostsOneComparisonPerItem) {
    std::vector<int> ascending(1000), descending(1000);
    for (int i = 0; i < 1000; ++i) ascending[i] = i, descending[i] = 1000 - i;

    Counted counter;
    auto items = Tagged(ascending);
    bw::RunSort(items, std::ref(counter));
    EXPECT_EQ(counter.calls, 999);

    counter.calls = 0;
    items = Tagged(descending);
    bw::RunSort(items, std::ref(counter));
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(counter.calls, 999);
}

TEST(RunSort, ReversingAStrictRunKeepsTiesInOriginalOrder) {
    // Only strictly descending runs are reversed, so equal keys never swap places.
    auto items = Tagged({3, 2, 2, 1});
    bw::RunSort(items, Counted{});
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {2, 2}, {3, 0}}));
}

}  // namespace
