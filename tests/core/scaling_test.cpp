#include "core/scaling.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDivRound, RoundsHalvesAwayFromZeroLikeMulDiv) {
    struct {
        int a, b, c, result;
    } const cases[] = {
        {10, 1, 4, 3},      // 2.5
        {-10, 1, 4, -3},    // -2.5
        {10, -1, 4, -3},    // -2.5
        {-10, -1, -4, -3},  // -2.5
        {1, 1, -2, -1},     // -0.5
        {9, 1, 4, 2},       // 2.25
        {-9, 1, 4, -2},     // -2.25
        {11, 1, 4, 3},      // 2.75
        {0, 5, 7, 0},
        // The product is taken in 64 bits.
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {65536, 65536, 65536, 65536},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::MulDivRound(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

TEST(MulDivRound, GivesMinusOneForAZeroDivisorOrAnOverflow) {
    EXPECT_EQ(bw::MulDivRound(5, 3, 0), -1);
    EXPECT_EQ(bw::MulDivRound(0, 0, 0), -1);
    EXPECT_EQ(bw::MulDivRound(INT_MAX, 2, 1), -1);
    EXPECT_EQ(bw::MulDivRound(INT_MIN, 2, 1), -1);
}

TEST(Scaling, FontHeightsFollowThePixelsPerInch) {
    struct {
        int height, ppi, scaled;
    } const cases[] = {
        {-11, 96, -11},  {-37, 96, -37},  {-11, 120, -14}, {-13, 120, -16}, {-16, 120, -20},
        {-24, 120, -30}, {-37, 120, -46}, {-11, 144, -17}, {8, 120, 10},    {-11, 72, -8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::ScaleFontHeight(c.height, c.ppi), c.scaled) << c.height << " at " << c.ppi;
}

TEST(Scaling, PositionsAndSizesFollowTheTextHeight) {
    struct {
        int value, textHeight, scaled;
    } const cases[] = {
        {664, 13, 664}, {457, 13, 457}, {0, 16, 0},   {664, 16, 817}, {457, 16, 562},
        {46, 16, 57},   {6, 16, 7},     {-6, 16, -7}, {13, 26, 26},   {188, 10, 145},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bw::ScaleDimension(c.value, c.textHeight), c.scaled)
            << c.value << " at " << c.textHeight;
}

}  // namespace
