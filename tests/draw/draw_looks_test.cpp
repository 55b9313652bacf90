// The explorer button, shape label and fill panel looks at the program's real sizes.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "core/gradient.h"
#include "forms/draw/fonts.h"
#include "forms/draw/glyph.h"
#include "forms/draw/paint_explorer_button.h"
#include "forms/draw/paint_fill.h"
#include "forms/draw/paint_shape_label.h"
#include "forms/draw/paint_text.h"

namespace {

using bw::draw::Bevel;
using bw::draw::ButtonState;
using drawtest::Canvas;

constexpr COLORREF kUnder = RGB(10, 200, 30);
constexpr Bevel kBevel{RGB(200, 200, 200), RGB(250, 250, 250), RGB(100, 100, 100)};
constexpr COLORREF kText = RGB(90, 0, 90);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGlyphRed = RGB(255, 0, 0), kGlyphBlue = RGB(0, 0, 255);

bw::draw::Font ToolbarFont(bool bold) {
    return bw::draw::Font(CreateFontW(-11, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                      DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif"));
}

struct ButtonShot {
    explicit ButtonShot(ButtonState state, std::wstring caption = L"Up one", int extra = -1,
                        int gap = 0, int width = 55)
        : canvas(width, 46, kUnder) {
        bw::draw::ExplorerButtonFace face;
        face.glyph = &bw::draw::GlyphResource(101);
        face.caption = caption;
        face.font = font.get();
        face.textColour = kText;
        face.characterExtra = extra;
        face.captionGap = gap;
        bw::draw::PaintExplorerButton(canvas.dc(), canvas.rect(), face, state, kBevel);
    }
    bw::draw::Font font = ToolbarFont(true);
    Canvas canvas;
};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

TEST(DrawExplorerButton, EdgesFollowTheState) {
    ButtonShot rest(ButtonState::Rest), hot(ButtonState::Hot), pressed(ButtonState::Pressed),
        disabled(ButtonState::Disabled);
    for (auto* shot : {&rest, &disabled}) {
        EXPECT_EQ(shot->canvas.At(0, 0), kUnder);
        EXPECT_EQ(shot->canvas.At(54, 45), kUnder);
        EXPECT_EQ(shot->canvas.At(27, 0), kUnder);
    }
    EXPECT_EQ(hot.canvas.At(0, 0), kBevel.highlight);
    EXPECT_EQ(hot.canvas.At(0, 30), kBevel.highlight);
    EXPECT_EQ(hot.canvas.At(54, 45), kBevel.shadow);
    EXPECT_EQ(hot.canvas.At(54, 0), kBevel.shadow);
    EXPECT_EQ(hot.canvas.At(1, 1), kUnder);  // one pixel only
    EXPECT_EQ(pressed.canvas.At(0, 0), kBevel.shadow);
    EXPECT_EQ(pressed.canvas.At(54, 45), kBevel.highlight);
    EXPECT_EQ(pressed.canvas.At(1, 1), kUnder);
}

TEST(DrawExplorerButton, GlyphLookAndPressedShift) {
    ButtonShot rest(ButtonState::Rest), hot(ButtonState::Hot), pressed(ButtonState::Pressed),
        disabled(ButtonState::Disabled);
    auto is = [](COLORREF c) { return [c](COLORREF p) { return p == c; }; };
    // The full-colour first image shows only while hot or pressed.
    EXPECT_EQ(rest.canvas.Count(kGlyphRed), 0);
    EXPECT_EQ(disabled.canvas.Count(kGlyphRed), 0);
    EXPECT_EQ(hot.canvas.Count(kGlyphRed), 4);
    RECT hotGlyph = hot.canvas.Bounds(is(kGlyphRed));
    RECT pressedGlyph = pressed.canvas.Bounds(is(kGlyphRed));
    OffsetRect(&hotGlyph, 1, 1);
    EXPECT_TRUE(Same(hotGlyph, pressedGlyph));
    RECT hotText = hot.canvas.Bounds(is(kText)), pressedText = pressed.canvas.Bounds(is(kText));
    OffsetRect(&hotText, 1, 1);
    EXPECT_TRUE(Same(hotText, pressedText));
    // Disabled: the second image (its teal drawn, its grey key not) and an etched caption.
    EXPECT_GT(disabled.canvas.Count(RGB(0, 128, 128)), 0);
    EXPECT_GT(disabled.canvas.Count(RGB(192, 192, 192)), 0);
    EXPECT_EQ(disabled.canvas.Count(kText), 0);
    EXPECT_GT(disabled.canvas.Count(kBevel.highlight), 0);
    EXPECT_GT(disabled.canvas.Count(GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST(DrawExplorerButton, GlyphAndCaptionAreOneCentredBlock) {
    ButtonShot hot(ButtonState::Hot);
    auto drawn = [](COLORREF p) { return p != kUnder; };
    Canvas& c = hot.canvas;
    // Leave the edge out of the block.
    RECT block = {c.width(), c.height(), 0, 0};
    for (int y = 1; y < c.height() - 1; ++y)
        for (int x = 1; x < c.width() - 1; ++x)
            if (drawn(c.At(x, y))) {
                block.left = std::min<LONG>(block.left, x),
                block.top = std::min<LONG>(block.top, y);
                block.right = std::max<LONG>(block.right, x + 1);
                block.bottom = std::max<LONG>(block.bottom, y + 1);
            }
    EXPECT_LE(std::abs(block.left - (c.width() - block.right)), 2);
    EXPECT_LE(std::abs(block.top - (c.height() - block.bottom)), 4);
    RECT glyph = c.Bounds([](COLORREF p) { return p == kGlyphRed || p == kGlyphBlue; });
    RECT text = c.Bounds([](COLORREF p) { return p == kText; });
    EXPECT_LT(glyph.bottom, text.top + 1 + 4);  // caption right under the glyph
    EXPECT_GE(text.top, glyph.bottom - 1);
}

TEST(DrawExplorerButton, TightCaptionAndHintsGap) {
    auto textBox = [](const ButtonShot& s) {
        return s.canvas.Bounds([](COLORREF p) { return p == kText; });
    };
    auto glyphBox = [](const ButtonShot& s) {
        return s.canvas.Bounds([](COLORREF p) { return p == kGlyphRed || p == kGlyphBlue; });
    };
    const std::wstring caption = L"New folder";
    // Wider than the real button, which clips this caption at normal spacing.
    ButtonShot normal(ButtonState::Hot, caption, 0, 0, 100),
        tight(ButtonState::Hot, caption, -1, 0, 100);
    RECT a = textBox(normal), b = textBox(tight);
    EXPECT_GE((a.right - a.left) - (b.right - b.left), int(caption.size()) - 1);

    ButtonShot close(ButtonState::Hot, L"Hints", 0, 0, 45),
        apart(ButtonState::Hot, L"Hints", 0, 2, 45);
    int closeGap = textBox(close).top - glyphBox(close).bottom;
    int apartGap = textBox(apart).top - glyphBox(apart).bottom;
    EXPECT_EQ(apartGap - closeGap, 2);
}

TEST(DrawShapeLabel, ShadowRimAndClippedVerticalCaption) {
    const int W = 52, H = 369;
    const COLORREF fill = RGB(255, 255, 225);
    Canvas canvas(W, H, kUnder);
    bw::draw::Font font = bw::draw::CreateRotatedFont(L"Baskerville Old Face", -37, FW_NORMAL, 900);
    bw::draw::ShapeLabelFace face{L"Quillmere", font.get(), bw::draw::RaisedPasses(kRed, kBevel),
                                  fill};
    bw::draw::PaintShapeLabel(canvas.dc(), canvas.rect(), face, kBevel);
    // The shape covers columns 0..45 and rows 0..362; its shadow is 6 pixels right and down.
    struct Case {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {0, 40, kBevel.shadow},
        {2, 40, kBevel.shadow},
        {3, 40, fill},
        {42, 40, fill},
        {43, 40, kBevel.highlight},
        {45, 40, kBevel.highlight},
        {46, 40, kBevel.shadow},
        {51, 40, kBevel.shadow},
        {23, 0, kBevel.shadow},
        {23, 2, kBevel.shadow},
        {23, 3, fill},
        {23, 359, fill},
        {23, 360, kBevel.highlight},
        {23, 362, kBevel.highlight},
        {23, 363, kBevel.shadow},
        {23, 368, kBevel.shadow},
        {W - 1, 0, kUnder},
        {0, H - 1, kUnder},
        {W - 1, 5, kUnder},
        {5, H - 1, kUnder},
    };
    for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), c.expected) << c.x << "," << c.y;

    RECT red = canvas.Bounds([](COLORREF p) { return p == kRed; });
    EXPECT_GT(red.bottom - red.top, 3 * (red.right - red.left));  // turned upright
    EXPECT_GE(red.left, 3);
    EXPECT_LE(red.right, 43);
    EXPECT_LE(std::abs((red.top + red.bottom) / 2 - 363 / 2), 4);
    EXPECT_LE(std::abs((red.left + red.right) / 2 - 46 / 2), 4);
}

TEST(DrawCaption, WrapKeepsLeadingAndInnerBlanks) {
    Canvas canvas(10, 10, kUnder);
    bw::draw::Font font = ToolbarFont(true);
    SelectObject(canvas.dc(), font.get());
    int width = bw::draw::TextSize(canvas.dc(), L"  ab  cd").cx;
    auto lines = bw::draw::WrapWords(canvas.dc(), L"  ab  cd   ef gh", width);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"  ab  cd");
    EXPECT_EQ(lines[1], L"ef gh");
    lines = bw::draw::WrapWords(canvas.dc(), L"abcdefghijk x", 1);  // too long words
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"abcdefghijk");
}

COLORREF Ref(bw::Rgb c) { return RGB(c.r, c.g, c.b); }
constexpr bw::Rgb kMaroon{128, 0, 0}, kBlack{0, 0, 0};

TEST(DrawFill, EllipticGradientOnTheAxesOfTheTallBar) {
    const int W = 31, H = 289;
    Canvas canvas(W, H, kUnder);
    bw::draw::FillFace face{bw::draw::FillStyle::Elliptic, kMaroon, kBlack};
    bw::draw::PaintFill(canvas.dc(), canvas.rect(), face, kBevel);
    auto colours = bw::GradientColours(kMaroon, kBlack);
    const int innerW = W - 4, innerH = H - 4, cx = 2 + innerW / 2, cy = 2 + innerH / 2;
    int previous = 0;
    for (int i = 0; i < bw::kGradientSteps; ++i) {
        int ry = bw::EllipseHalfAxes(i, innerW, innerH).ry;
        int d = (previous + ry) / 2;
        previous = ry;
        if (d > innerH / 2) break;
        EXPECT_EQ(canvas.At(cx, cy + d), Ref(colours[i])) << i;
        EXPECT_EQ(canvas.At(cx, cy - d), Ref(colours[i])) << i;
    }
    // Across, the half-axes are 1, 2, 4, 5 ... 10, 11: 3 and 9 lie inside ellipses 2 and 7.
    for (auto [d, i] : {std::pair{0, 0}, {3, 2}, {9, 7}}) {
        EXPECT_EQ(canvas.At(cx + d, cy), Ref(colours[i])) << d;
        EXPECT_EQ(canvas.At(cx - d, cy), Ref(colours[i])) << d;
    }
    // No inner colour ever reaches the sides (GDI's own thin ellipses spill whole rows).
    for (int y = 2; y < H - 2; ++y)
        for (int i = 0; i < 8; ++i) ASSERT_NE(canvas.At(2, y), Ref(colours[i])) << y;
    EXPECT_EQ(canvas.At(0, 0), kBevel.shadow);  // the border stays
    EXPECT_EQ(canvas.At(W - 2, H - 2), kBevel.highlight);
}

TEST(DrawFill, VerticalGradientBandsOfTheCrossBar) {
    const int W = 100, H = 24;
    Canvas canvas(W, H, kUnder);
    bw::draw::FillFace face{bw::draw::FillStyle::Vertical, kMaroon, kBlack};
    bw::draw::PaintFill(canvas.dc(), canvas.rect(), face, kBevel);
    auto colours = bw::GradientColours(kMaroon, kBlack);
    for (int i = 0; i < bw::kGradientSteps; ++i) {
        bw::Band band = bw::GradientBand(i, H - 4);
        for (int row = band.top; row < band.bottom; ++row)
            for (int x : {2, W / 2, W - 3}) EXPECT_EQ(canvas.At(x, 2 + row), Ref(colours[i]));
    }
    EXPECT_EQ(canvas.At(2, 2), RGB(128, 0, 0));
    EXPECT_EQ(canvas.At(2, H - 3), RGB(0, 0, 0));
}

TEST(DrawFill, EmptyFillKeepsWhatLiesUnderAndCentresItsRaisedCaption) {
    const int W = 429, H = 163;
    Canvas canvas(W, H, kUnder);
    bw::draw::Font font(
        CreateFontW(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif"));
    bw::draw::FillFace face{bw::draw::FillStyle::None,
                            {},
                            {},
                            L"        For God so loved the world    that He gave His only Son.",
                            font.get(),
                            bw::draw::RaisedPasses(kRed, kBevel)};
    bw::draw::PaintFill(canvas.dc(), canvas.rect(), face, kBevel);
    EXPECT_EQ(canvas.At(0, 0), kBevel.shadow);
    EXPECT_EQ(canvas.At(1, H - 1 - 1), kBevel.highlight);
    EXPECT_EQ(canvas.At(2, 2), kUnder);
    EXPECT_EQ(canvas.At(W - 3, H - 3), kUnder);
    EXPECT_EQ(canvas.At(W / 2, 4), kUnder);

    RECT red = canvas.Bounds([](COLORREF p) { return p == kRed; });
    ASSERT_GT(red.bottom, red.top);
    EXPECT_GT(canvas.Count(kBevel.highlight), 0);
    EXPECT_LE(std::abs((red.top + red.bottom) / 2 - H / 2), 3);
    TEXTMETRICW metrics{};
    SelectObject(canvas.dc(), font.get());
    GetTextMetricsW(canvas.dc(), &metrics);
    EXPECT_GT(red.bottom - red.top, metrics.tmHeight + 4);  // wrapped onto two lines
}

}  // namespace
