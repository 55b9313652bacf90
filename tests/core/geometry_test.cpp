#include "core/geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bw {
// Readable failures instead of byte dumps.
static void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
}  // namespace bw

namespace {

using bw::CaptionPlacement;
using bw::Rect;
using bw::Size;

TEST(ShapeLabelGeometry, IsTheVerticalLabelsShapeShadowAndCorner) {
    const auto label = bw::ShapeLabelGeometry(52, 369);
    EXPECT_EQ(label.shape, (Rect{0, 0, 46, 363}));
    EXPECT_EQ(label.shadow, (Rect{6, 6, 52, 369}));
    EXPECT_EQ(label.corner, 23);

    const auto wide = bw::ShapeLabelGeometry(107, 40);  // the shorter side may be either
    EXPECT_EQ(wide.corner, 17);
    const auto tiny = bw::ShapeLabelGeometry(4, 10);
    EXPECT_EQ(tiny.shape, (Rect{0, 0, 0, 4}));
    EXPECT_EQ(tiny.corner, 0);
}

TEST(BlockLayout, CentresAGlyphWithItsCaptionBelow) {
    // UPOne: a 32 x 32 glyph over "Up one", 0 pixels apart, in a 55 x 46 button.
    const auto up = bw::BlockLayout({55, 46}, {32, 32}, {33, 13}, 0, CaptionPlacement::Below);
    EXPECT_EQ(up.glyph, (Rect{11, 0, 43, 32}));
    EXPECT_EQ(up.caption, (Rect{11, 32, 44, 45}));

    // A caption wider than the glyph sets the block's width.
    const auto wide = bw::BlockLayout({55, 46}, {20, 20}, {51, 13}, 2, CaptionPlacement::Below);
    EXPECT_EQ(wide.glyph, (Rect{17, 5, 37, 25}));
    EXPECT_EQ(wide.caption, (Rect{2, 27, 53, 40}));
}

TEST(BlockLayout, CentresAGlyphWithItsCaptionBesideIt) {
    const auto beside = bw::BlockLayout({100, 40}, {16, 16}, {40, 13}, 4, CaptionPlacement::Right);
    EXPECT_EQ(beside.glyph, (Rect{20, 12, 36, 28}));
    EXPECT_EQ(beside.caption, (Rect{40, 13, 80, 26}));
}

TEST(BlockLayout, AGlyphWithoutCaptionIsCentredAloneWithNoGap) {
    // licons: a 32 x 32 glyph alone in a 45 x 46 button.
    for (auto placement : {CaptionPlacement::Below, CaptionPlacement::Right}) {
        const auto alone = bw::BlockLayout({45, 46}, {32, 32}, {0, 13}, 2, placement);
        EXPECT_EQ(alone.glyph, (Rect{6, 7, 38, 39}));
        EXPECT_EQ(alone.caption.width(), 0);
    }
}

TEST(BlockLayout, ABlockLargerThanTheButtonOverhangsEvenly) {
    const auto big = bw::BlockLayout({20, 20}, {30, 30}, {0, 0}, 0, CaptionPlacement::Below);
    EXPECT_EQ(big.glyph, (Rect{-5, -5, 25, 25}));
}

}  // namespace
