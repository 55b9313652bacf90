#include "core/shell_key_diff.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using Keys = std::vector<std::u16string_view>;
constexpr auto kGone = bw::KeyDiff::kGone;

TEST(DiffKeys, MatchesKeptItemsAndListsNewOnesInFoundOrder) {
    const Keys listed{u"a.txt", u"b.txt", u"c.txt"};
    const Keys found{u"d.txt", u"c.txt", u"a.txt", u"e.txt"};
    const auto diff = bw::DiffKeys(listed, found);
    EXPECT_EQ(diff.matchOfListed, (std::vector<std::size_t>{2, kGone, 1}));
    EXPECT_EQ(diff.added, (std::vector<std::size_t>{0, 3}));
}

TEST(DiffKeys, KeysAreExactSoACaseChangeIsARemovalAndAnAddition) {
    // A rename that only changes case must show the new name.
    const auto diff = bw::DiffKeys(Keys{u"x.txt"}, Keys{u"X.TXT"});
    EXPECT_EQ(diff.matchOfListed, (std::vector<std::size_t>{kGone}));
    EXPECT_EQ(diff.added, (std::vector<std::size_t>{0}));
}

TEST(DiffKeys, DuplicateKeysPairOneToOne) {
    const auto diff = bw::DiffKeys(Keys{u"a", u"a", u"a"}, Keys{u"a", u"b", u"a"});
    EXPECT_EQ(diff.matchOfListed, (std::vector<std::size_t>{0, 2, kGone}));
    EXPECT_EQ(diff.added, (std::vector<std::size_t>{1}));
}

TEST(DiffKeys, EmptySides) {
    EXPECT_EQ(bw::DiffKeys(Keys{}, Keys{u"a"}).added, (std::vector<std::size_t>{0}));
    EXPECT_EQ(bw::DiffKeys(Keys{u"a"}, Keys{}).matchOfListed, (std::vector<std::size_t>{kGone}));
}

}  // namespace
