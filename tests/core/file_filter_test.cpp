#include "core/file_filter.h"

#include <gtest/gtest.h>

namespace {

using Masks = std::vector<std::u16string>;

std::string Show(std::u16string_view text) {
    return ::testing::PrintToString(std::u16string(text));
}

TEST(SplitFilter, SplitsAtSemicolonsSkippingEmptyPiecesAndKeepingBlanks) {
    EXPECT_EQ(bw::SplitFilter(u"*.TXT"), (Masks{u"*.TXT"}));
    EXPECT_EQ(bw::SplitFilter(u"*.txt;*.doc"), (Masks{u"*.txt", u"*.doc"}));
    EXPECT_EQ(bw::SplitFilter(u";;*.a;;*.b;"), (Masks{u"*.a", u"*.b"}));
    EXPECT_EQ(bw::SplitFilter(u"*.txt; *.doc "), (Masks{u"*.txt", u" *.doc "}));
    EXPECT_EQ(bw::SplitFilter(u" "), (Masks{u" "}));
    // A typed extension holding ";" yields a second mask.
    EXPECT_EQ(bw::SplitFilter(bw::TypedFilterText(u"txt;*.log")), (Masks{u"*.txt", u"*.log"}));
    EXPECT_TRUE(bw::SplitFilter(u"").empty());
    EXPECT_TRUE(bw::SplitFilter(u";").empty());
}

TEST(FilterIsEverything, OnlyForExactlyStarOrStarDotStar) {
    EXPECT_TRUE(bw::FilterIsEverything(u"*"));
    EXPECT_TRUE(bw::FilterIsEverything(u"*.*"));
    for (std::u16string_view other : {u"", u"*.", u" *.*", u"*.* ", u"*.*;*", u"**", u"*.?"})
        EXPECT_FALSE(bw::FilterIsEverything(other)) << Show(other);
}

TEST(IsSafeMask, AcceptsNamePatternsInsideTheShownDirectory) {
    for (std::u16string_view mask :
         {u"*.*", u"*.", u"*.TXT", u"readme", u"?a*", u" *.doc ", u"..*", u"*..", u"a.b.c"})
        EXPECT_TRUE(bw::IsSafeMask(mask)) << Show(mask);
}

TEST(IsSafeMask, RefusesMasksThatWouldSearchAnotherDirectory) {
    const std::u16string withNul(u"*.txt\0..\\*", 10);
    for (std::u16string_view mask :
         {u"..\\*", u"..\\..\\*.*", u"C:\\Windows\\*", u"sub/*.txt", u"C:*.*", u"a:stream",
          u"\\\\server\\share\\*", u".", u"..", u"...", u".. ", u" . ", u""})
        EXPECT_FALSE(bw::IsSafeMask(mask)) << Show(mask);
    EXPECT_FALSE(bw::IsSafeMask(withNul));
}

TEST(ExtensionFilterText, IsEverythingForAllAndOtherwiseTheBoxText) {
    EXPECT_EQ(bw::ExtensionFilterText(0, u"ALL"), u"*.*");
    EXPECT_EQ(bw::ExtensionFilterText(0, u"anything"), u"*.*");
    EXPECT_EQ(bw::ExtensionFilterText(19, u"TXT"), u"*.TXT");
    // While typing no entry is selected, so a typed "ALL" is an extension like any other.
    EXPECT_EQ(bw::ExtensionFilterText(-1, u"ALL"), u"*.ALL");
    EXPECT_EQ(bw::ExtensionFilterText(-1, u"t"), u"*.t");
    EXPECT_EQ(bw::ExtensionFilterText(-1, u""), u"*.");
}

TEST(TypedFilterText, PrefixesTheTextUnchanged) {
    EXPECT_EQ(bw::TypedFilterText(u""), u"*.");
    EXPECT_EQ(bw::TypedFilterText(u" txt "), u"*. txt ");
    EXPECT_EQ(bw::TypedFilterText(u"txt;*.log"), u"*.txt;*.log");
}

}  // namespace
