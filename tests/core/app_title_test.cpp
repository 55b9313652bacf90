#include "core/app_title.h"

#include <gtest/gtest.h>

namespace {

std::string Show(std::u16string_view text) {
    return ::testing::PrintToString(std::u16string(text));
}

TEST(ApplicationTitle, IsTheProgramFileNameCutAtItsFirstDotAndLowerCasedAfterTheFirstLetter) {
    struct {
        std::u16string_view path, title;
    } const cases[] = {
        {u"C:\\x\\Binwise.exe", u"Binwise"},
        {u"BINWISE.EXE", u"Binwise"},
        {u"C:\\tools\\my.tool.exe", u"my"},
        {u"/opt/wine/drive_c/Binwise.exe", u"Binwise"},
        {u"C:\\a.b\\c/BinWise.exe", u"Binwise"},
        {u"C:\\x\\NoExtension", u"Noextension"},
        // Latin-1 capitals are lowered too; the multiplication sign is no letter.
        {u"\u00C9T\u00C9\u00D7\u00DE.EXE", u"\u00C9t\u00E9\u00D7\u00FE"},
        {u"C:\\x\\.exe", u""},
        {u"C:\\x\\", u""},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(bw::ApplicationTitle(c.path), c.title) << Show(c.path);
}

}  // namespace
