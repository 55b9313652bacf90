#include "core/error_text.h"

#include <gtest/gtest.h>

namespace {

std::string Show(std::u16string_view text) {
    return ::testing::PrintToString(std::u16string(text));
}

struct BoxCase {
    std::u16string_view message, shown;
};

TEST(ErrorBoxText, AppendsAPeriodUnlessTheMessageEndsAtOrBeforeOne) {
    const BoxCase cases[] = {
        {u"Cannot open the folder", u"Cannot open the folder."},
        {u"Done.", u"Done."},
        {u"Stop!", u"Stop!"},
        // ")" (0x29) and "-" (0x2D) sort before "."; "/" (0x2F) and digits after it.
        {u"Failed (5)", u"Failed (5)"},
        {u"a -", u"a -"},
        {u"C:/", u"C:/."},
        {u"Error 5", u"Error 5."},
        // Only a system text is trimmed: the blank and line break here count as its end.
        {u"Busy ", u"Busy "},
        {u"Wait...\r\n", u"Wait...\r\n"},
        // Every non-ASCII character sorts after ".".
        {u"Datei \u00FC", u"Datei \u00FC."},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::ErrorBoxText(c.message, false), c.shown) << Show(c.message);
}

TEST(ErrorBoxText, SystemTextEndsInExactlyOnePeriodAfterTrimming) {
    const BoxCase cases[] = {
        {u"Access is denied.  \r\n", u"Access is denied."},
        {u"The device is not ready...\r\n", u"The device is not ready."},
        {u"Unspecified error\r\n", u"Unspecified error."},
        {u"Invalid name!\r\n", u"Invalid name!"},
        {u"", u""},
        {u" .\r\n. ", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::ErrorBoxText(c.message, true), c.shown) << Show(c.message);
}

}  // namespace
