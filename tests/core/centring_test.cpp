#include "core/centring.h"

#include <gtest/gtest.h>

namespace {

TEST(CentredOrigin, CentresButNeverGoesOffTheScreen) {
    EXPECT_EQ(bw::CentredOrigin(1024, 664), 180);
    EXPECT_EQ(bw::CentredOrigin(1025, 664), 180);  // the odd pixel goes right
    EXPECT_EQ(bw::CentredOrigin(768, 768), 0);
    EXPECT_EQ(bw::CentredOrigin(640, 664), 0);
    EXPECT_EQ(bw::CentredOrigin(0, 1), 0);
}

}  // namespace
