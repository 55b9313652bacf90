#include "core/navigation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using bw::NavTarget;

TEST(NavigationTarget, IsTheNavigationTable) {
    const int csidls[13] = {26, 3, 0, 17, 6, 20, 5, 2, 8, 10, 9, 11, 21};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(bw::NavigationTarget(i), (NavTarget{NavTarget::SpecialFolder, csidls[i]}))
            << "entry " << i;
    EXPECT_EQ(bw::NavigationTarget(13), (NavTarget{NavTarget::WindowsDirectory, -1}));
    EXPECT_EQ(bw::NavigationTarget(14), (NavTarget{NavTarget::SystemDirectory, -1}));
    for (int outside : {-1, 15, 100})
        EXPECT_FALSE(bw::NavigationTarget(outside)) << "index " << outside;
}

TEST(NavigationTarget, PutsEachEntryNextToItsFolder) {
    EXPECT_EQ(bw::kNavigationEntries[2], u"Desktop");
    EXPECT_EQ(bw::NavigationTarget(2)->csidl, bw::kCsidlDesktop);
    EXPECT_EQ(bw::kNavigationEntries[9], u"Recycle bin");
    EXPECT_EQ(bw::NavigationTarget(9)->csidl, bw::kCsidlBitBucket);
    EXPECT_EQ(bw::kNavigationEntries[13], u"Windows");
    EXPECT_EQ(bw::kNavigationEntries[14], u"Windows\\System");
}

TEST(ExtensionEntries, AreSortedWithoutRegardToCaseWithAllFirst) {
    const auto lower = [](std::u16string_view s) {
        std::u16string out(s);
        for (auto& c : out)
            if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
        return out;
    };
    EXPECT_EQ(bw::kExtensionEntries[0], u"ALL");
    EXPECT_TRUE(std::is_sorted(bw::kExtensionEntries.begin(), bw::kExtensionEntries.end(),
                               [&](auto a, auto b) { return lower(a) < lower(b); }));
    EXPECT_EQ(std::adjacent_find(bw::kExtensionEntries.begin(), bw::kExtensionEntries.end()),
              bw::kExtensionEntries.end());
    EXPECT_EQ(bw::kExtensionEntries[19], u"TXT");
}

}  // namespace
