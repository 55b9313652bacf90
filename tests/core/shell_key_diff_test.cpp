#include "core/shell_key_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/key_hash.h"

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

// The list pairs items by a 32-bit hash of the key and lets equality decide: a hash shared
// by different keys must never pair them.
TEST(DiffKeys, EqualityDecidesWhereHashesCollide) {
    struct SameHash {
        std::size_t operator()(std::u16string_view) const { return 7; }
    };
    const auto diff = bw::DiffKeys<std::u16string_view, SameHash>(Keys{u"a", u"b", u"c"},
                                                                  Keys{u"c", u"d", u"a"});
    EXPECT_EQ(diff.matchOfListed, (std::vector<std::size_t>{2, kGone, 0}));
    EXPECT_EQ(diff.added, (std::vector<std::size_t>{1}));
}

TEST(HashKey, DependsOnEveryUnitAndSpreadsIntoLowBits) {
    const std::u16string a = u"Report 2024.TXT", b = u"Report 2024.TXu", c = u"report 2024.TXT";
    EXPECT_EQ(bw::HashKey(a.data(), a.size()), bw::HashKey(a.data(), a.size()));
    EXPECT_NE(bw::HashKey(a.data(), a.size()), bw::HashKey(b.data(), b.size()));
    EXPECT_NE(bw::HashKey(a.data(), a.size()), bw::HashKey(c.data(), c.size()));
    // A unit's high byte counts (non-ANSI names differ only there).
    const std::u16string d = u"\u0410", e = u"\u0510";
    EXPECT_NE(bw::HashKey(d.data(), d.size()), bw::HashKey(e.data(), e.size()));
    // Names that differ in a digit fill a 1,024-slot table by their low bits alone.
    std::vector<bool> used(1024);
    int distinct = 0;
    for (int i = 0; i < 512; ++i) {
        const std::u16string name = u"file" + std::u16string(1, u'0' + i % 10) +
                                    std::u16string(1, u'0' + i / 10 % 10) +
                                    std::u16string(1, u'0' + i / 100) + u".dat";
        const auto slot = bw::HashKey(name.data(), name.size()) & 1023u;
        if (!used[slot]) ++distinct;
        used[slot] = true;
    }
    EXPECT_GT(distinct, 380);  // a random spread fills about 401
}

TEST(HashBytes, DependsOnEveryByteWordsAndTailAlikeAndSpreadsIntoLowBits) {
    // Lengths around the four-byte steps, each byte changed in turn: every change moves
    // the hash, whether the byte sits in a whole word or in the tail.
    for (std::size_t size = 1; size <= 11; ++size) {
        std::vector<unsigned char> bytes(size, 0x41);
        const std::uint32_t base = bw::HashBytes(bytes.data(), size);
        EXPECT_EQ(base, bw::HashBytes(bytes.data(), size));
        for (std::size_t at = 0; at < size; ++at) {
            bytes[at] ^= 0x80;
            EXPECT_NE(base, bw::HashBytes(bytes.data(), size)) << size << " " << at;
            bytes[at] ^= 0x80;
        }
    }
    // A trailing zero byte counts (the lists differ in length only).
    const unsigned char z[5] = {1, 2, 3, 4, 0};
    EXPECT_NE(bw::HashBytes(z, 4), bw::HashBytes(z, 5));
    // Identifier-like records that differ in a counter fill a 1,024-slot table.
    std::vector<bool> used(1024);
    int distinct = 0;
    for (std::uint32_t i = 0; i < 512; ++i) {
        unsigned char record[24] = {22, 0, 0x32};
        record[7] = static_cast<unsigned char>('0' + i % 10);
        record[8] = static_cast<unsigned char>('0' + i / 10 % 10);
        record[9] = static_cast<unsigned char>('0' + i / 100);
        const auto slot = bw::HashBytes(record, sizeof record) & 1023u;
        if (!used[slot]) ++distinct;
        used[slot] = true;
    }
    EXPECT_GT(distinct, 380);
}

}  // namespace
