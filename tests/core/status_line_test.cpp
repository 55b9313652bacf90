#include "core/status_line.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLine, IsPathFourBlanksCountAndObjects) {
    EXPECT_EQ(bw::StatusLine(u"C:\\windows", 57), u"C:\\windows    57 object(s)");
    // The Recycle Bin has no path, so the line starts with the blanks.
    EXPECT_EQ(bw::StatusLine(u"", 3), u"    3 object(s)");
    EXPECT_EQ(bw::StatusLine(u"", 0), u"    0 object(s)");
    EXPECT_EQ(bw::StatusLine(u"C:\\big", 123456), u"C:\\big    123456 object(s)");
}

}  // namespace
