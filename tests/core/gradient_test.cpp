#include "core/gradient.h"

#include <gtest/gtest.h>

namespace {

using bw::Rgb;

TEST(GradientColours, MaroonToBlackRoundsEachStepToNearest) {
    // Truncating instead of rounding would give 120 for step 1.
    const int reds[16] = {128, 119, 111, 102, 94, 85, 77, 68, 60, 51, 43, 34, 26, 17, 9, 0};
    const auto colours = bw::GradientColours(Rgb{128, 0, 0}, Rgb{0, 0, 0});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(colours[i], (Rgb{static_cast<uint8_t>(reds[i]), 0, 0})) << "step " << i;
}

TEST(GradientColours, RunsEachChannelOnItsOwnInEitherDirection) {
    const auto colours = bw::GradientColours(Rgb{0, 255, 10}, Rgb{255, 0, 11});
    EXPECT_EQ(colours[0], (Rgb{0, 255, 10}));
    EXPECT_EQ(colours[1], (Rgb{17, 238, 10}));
    EXPECT_EQ(colours[7], (Rgb{119, 136, 10}));  // 10 + 7/15 rounds down
    EXPECT_EQ(colours[8], (Rgb{136, 119, 11}));  // 10 + 8/15 rounds up
    EXPECT_EQ(colours[15], (Rgb{255, 0, 11}));
}

TEST(FillInnerSize, LeavesOutTheTwoPixelBorderOnEverySide) {
    EXPECT_EQ(bw::FillInnerSize({31, 289}), (bw::Size{27, 285}));  // LMDFill2
    EXPECT_EQ(bw::FillInnerSize({100, 24}), (bw::Size{96, 20}));   // LMDFill3
    EXPECT_EQ(bw::FillInnerSize({3, 4}), (bw::Size{0, 0}));
}

TEST(EllipseHalfAxes, AreTheAboutWindowsCrossBarEllipses) {
    // LMDFill2, inner 27 x 285.
    const bw::HalfAxes expected[16] = {
        {1, 13},   {2, 25},   {4, 38},   {5, 51},   {6, 64},   {7, 76},   {8, 89},   {10, 102},
        {11, 115}, {12, 127}, {13, 140}, {14, 153}, {16, 165}, {17, 178}, {18, 191}, {19, 204}};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bw::EllipseHalfAxes(i, 27, 285), expected[i]) << "ellipse " << i;
}

TEST(EllipseHalfAxes, AreRoundedOnceFromTheExactValue) {
    // (1 * 56 / 16) * 5 / 7 is exactly 2.5: rounding each division on its own gives 2.
    EXPECT_EQ(bw::EllipseHalfAxes(0, 56, 56), (bw::HalfAxes{3, 3}));
    EXPECT_EQ(bw::EllipseHalfAxes(7, 7, 0), (bw::HalfAxes{3, 0}));
    EXPECT_EQ(bw::EllipseHalfAxes(15, 96, 20), (bw::HalfAxes{69, 14}));
}

TEST(GradientBand, SixteenBandsCoverEveryRowOnceInOrder) {
    for (int height : {20, 285, 16, 7, 0}) {
        EXPECT_EQ(bw::GradientBand(0, height).top, 0);
        EXPECT_EQ(bw::GradientBand(15, height).bottom, height);
        for (int i = 1; i < 16; ++i)
            EXPECT_EQ(bw::GradientBand(i, height).top, bw::GradientBand(i - 1, height).bottom);
    }
    // LMDFill3, inner height 20: the bands 3, 7, 11 and 15 are two rows high.
    const int tops[16] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bw::GradientBand(i, 20).top, tops[i]) << "band " << i;
    EXPECT_EQ(bw::GradientBand(3, 20), (bw::Band{3, 5}));
}

}  // namespace
