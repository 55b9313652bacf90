#include "core/four_tone.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using bw::Rgb;

constexpr Rgb kBackground{255, 0, 255};
constexpr Rgb kHighlight{255, 255, 254};
constexpr Rgb kShadow{128, 128, 127};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// A grey-ish pixel of brightness s that is not the background colour.
Rgb OfBrightness(int s) {
    int r = std::min(s, 255), g = std::min(s - r, 255);
    return Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(s - r - g)};
}

struct Mapped {
    int brightness;
    Rgb tone;
};

// Lays the pixels out after one background pixel, renders them and checks each tone.
void ExpectTones(const std::vector<Mapped>& pixels) {
    std::vector<Rgb> image{kBackground};
    for (const Mapped& m : pixels) image.push_back(OfBrightness(m.brightness));
    const auto toned = bw::FourTone(image, static_cast<int>(image.size()), 1, kHighlight, kShadow);
    ASSERT_EQ(toned.size(), image.size());
    EXPECT_EQ(toned[0], kBackground);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(toned[i + 1], pixels[i].tone) << "brightness " << pixels[i].brightness;
}

TEST(FourTone, EachThresholdIsExclusive) {
    // Mean 200, so b = 0 and the thresholds are 550, 250 and 50.
    ExpectTones({{550, kHighlight},
                 {551, kWhite},
                 {250, kShadow},
                 {251, kHighlight},
                 {50, kBlack},
                 {51, kShadow},
                 {97, kShadow},
                 {0, kBlack},
                 {0, kBlack}});
}

TEST(FourTone, ThresholdsMoveWithTheMeanBrightness) {
    // Mean 300: b = 100, thresholds 650, 350 and 150.
    ExpectTones({{650, kHighlight},
                 {651, kWhite},
                 {150, kBlack},
                 {151, kShadow},
                 {99, kBlack},
                 {99, kBlack}});
    // Mean 60: b = -140, thresholds 410, 110 and -90, so nothing is black.
    std::vector<Mapped> dark{
        {411, kWhite}, {410, kHighlight}, {111, kHighlight}, {110, kShadow}, {38, kShadow}};
    dark.insert(dark.end(), 13, Mapped{0, kShadow});
    ExpectTones(dark);
}

TEST(FourTone, HalfwayMeansRoundAwayFromZero) {
    // Mean 200.5: round(-0.5) = -1, so b = 1 and 251 and 551 fall one tone short.
    ExpectTones({{251, kShadow}, {551, kHighlight}, {0, kBlack}, {0, kBlack}});
    // Mean 199.5: round(0.5) = 1, so b = -1 and 250 already counts as highlight.
    ExpectTones({{249, kShadow}, {250, kHighlight}, {49, kBlack}, {250, kHighlight}});
}

TEST(FourTone, BackgroundPixelsKeepTheirColourAndStayOutOfTheMean) {
    // 2 x 3, with the background colour also inside. Counted, the background (510) would
    // raise the mean from 200 to 355 and turn 251 into shadow.
    const std::vector<Rgb> image{kBackground, OfBrightness(251), OfBrightness(149),
                                 kBackground, kBackground,       OfBrightness(200)};
    const std::vector<Rgb> expected{kBackground, kHighlight,  kShadow,
                                    kBackground, kBackground, kShadow};
    EXPECT_EQ(bw::FourTone(image, 2, 3, kHighlight, kShadow), expected);
}

TEST(FourTone, AnImageOfOnlyBackgroundOrNothingStaysAsItIs) {
    const std::vector<Rgb> plain(6, Rgb{10, 20, 30});
    EXPECT_EQ(bw::FourTone(plain, 3, 2, kHighlight, kShadow), plain);
    EXPECT_TRUE(bw::FourTone({}, 0, 0, kHighlight, kShadow).empty());
}

TEST(TransparentColour, IsTheBottomLeftPixelOfTopDownRows) {
    const std::vector<Rgb> image{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}};
    EXPECT_EQ(bw::TransparentColour(image, 3, 2), (Rgb{4, 4, 4}));
    EXPECT_EQ(bw::TransparentColour(image, 2, 3), (Rgb{5, 5, 5}));
    EXPECT_EQ(bw::TransparentColour(image, 6, 1), (Rgb{1, 1, 1}));
}

}  // namespace
