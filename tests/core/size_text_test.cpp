#include "core/size_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeInKilobytes, RoundsUpToWholeKilobytesAndGroupsTheDigits) {
    struct {
        std::uint64_t bytes;
        std::u16string_view text;
    } const cases[] = {
        {0, u"0KB"},
        {1, u"1KB"},
        {1024, u"1KB"},
        {1025, u"2KB"},
        {999 * 1024, u"999KB"},
        {999 * 1024 + 1, u"1,000KB"},
        {1024 * 1024, u"1,024KB"},
        {1024ull * 1024 * 1024, u"1,048,576KB"},
        {123456789ull * 1024, u"123,456,789KB"},
        {UINT64_MAX, u"18,014,398,509,481,984KB"},
    };
    for (const auto& c : cases) EXPECT_EQ(bw::SizeInKilobytes(c.bytes, u","), c.text) << c.bytes;
}

TEST(SizeInKilobytes, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(bw::SizeInKilobytes(1024ull * 1024 * 1024, u"."), u"1.048.576KB");
    EXPECT_EQ(bw::SizeInKilobytes(1024ull * 1024 * 1024, u"\u00A0"), u"1\u00A0048\u00A0576KB");
    EXPECT_EQ(bw::SizeInKilobytes(1024ull * 1024 * 1024, u"ab"), u"1ab048ab576KB");
    EXPECT_EQ(bw::SizeInKilobytes(1024ull * 1024 * 1024, u""), u"1048576KB");
}

}  // namespace
