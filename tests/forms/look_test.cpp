// A panel's frame and caption, and the scaling rule with a larger form font.
#include <gtest/gtest.h>

#include "core/scaling.h"
#include "forms/form.h"
#include "forms/list_box.h"
#include "forms/panel.h"
#include "test_util.h"

namespace bwtest {
namespace {

using namespace bw;

constexpr FormDef kBannerForm{.name = "Banner",
                              .caption = L"Banner",
                              .left = 50,
                              .top = 50,
                              .clientWidth = 200,
                              .clientHeight = 60};
constexpr ControlDef kBanner[] = {
    {.name = "Panel1",
     .kind = Kind::Panel,
     .left = 10,
     .top = 10,
     .width = 180,
     .height = 38,
     .font = {L"MS Sans Serif", -13, true, clYellow},
     .color = clRed,
     .caption = L"ABOUT",
     .bevelInner = bvLowered,
     .bevelOuter = bvLowered,
     .bevelWidth = 2,
     .borderWidth = 1},
};

TEST(PanelLook, OuterBevelThenBorderThenInnerBevelAndTheCaptionCentred) {
    TForm form(kBannerForm, kBanner);
    auto& panel = form.Find<TPanel>("Panel1");
    Snapshot shot(panel.Handle());
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF red = RGB(255, 0, 0), yellow = RGB(255, 255, 0);
    // Across the left edge and the right edge, at mid-height.
    const COLORREF left[] = {shadow, shadow, red, shadow, shadow, red};
    const COLORREF right[] = {light, light, red, light, light, red};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(left[i], shot.Pixel(i, 30)) << "left ring " << i;
        EXPECT_EQ(right[i], shot.Pixel(179 - i, 30)) << "right ring " << i;
    }
    int first = 180, last = -1;
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 180; ++x)
            if (shot.Pixel(x, y) == yellow) first = std::min(first, x), last = std::max(last, x);
    ASSERT_LE(first, last) << "no caption drawn";
    EXPECT_NEAR(180 - 1 - last, first, 2);  // centred
}

constexpr FormDef kLargeFontForm{.name = "Large",
                                 .caption = L"Large",
                                 .left = 50,
                                 .top = 50,
                                 .clientWidth = 400,
                                 .clientHeight = 260,
                                 .font = {L"MS Sans Serif", -16}};
constexpr ControlDef kLargeControls[] = {
    {.name = "list1", .kind = Kind::ListBox, .left = 10, .top = 50, .width = 120, .height = 100},
};

TEST(Scaling, PositionsAndSizesFollowTheTextHeightOfTheFormFont) {
    TForm form(kLargeFontForm, kLargeControls);
    int textHeight = form.DefaultFont().TextHeight();
    ASSERT_NE(13, textHeight);
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(MulDivRound(400, textHeight, 13), client.right);
    EXPECT_EQ(MulDivRound(260, textHeight, 13), client.bottom);
    RECT list = RectInParent(form.Find<TListBox>("list1").Handle());
    EXPECT_EQ(MulDivRound(10, textHeight, 13), list.left);
    EXPECT_EQ(MulDivRound(50, textHeight, 13), list.top);
    EXPECT_EQ(MulDivRound(120, textHeight, 13), list.right - list.left);
    // The screen position is the definition's, unscaled.
    RECT window;
    GetWindowRect(form.Handle(), &window);
    EXPECT_EQ(50, window.left);
}

}  // namespace
}  // namespace bwtest
