// The looks of the owner-drawn controls, painted into off-screen bitmaps with colours
// chosen so every part can be told apart.
#include <gtest/gtest.h>

#include "canvas.h"
#include "core/errors.h"
#include "core/four_tone.h"
#include "core/gradient.h"
#include "core/picture.h"
#include "forms/draw/fonts.h"
#include "forms/draw/glyph.h"
#include "forms/draw/paint_explorer_button.h"
#include "forms/draw/paint_fill.h"
#include "forms/draw/paint_frame.h"
#include "forms/draw/paint_shape_label.h"

namespace {

using bw::draw::Bevel;
using drawtest::Canvas;

constexpr COLORREF kUnder = RGB(10, 200, 30);  // what lies under a transparent look
constexpr Bevel kBevel{RGB(200, 200, 200), RGB(250, 250, 250), RGB(100, 100, 100)};
constexpr int kGlyph2 = 101, kGlyph1 = 102;

COLORREF Ref(bw::Rgb c) { return RGB(c.r, c.g, c.b); }
bw::Rgb ToRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

TEST(DrawFrame, StripFrameShadowWinsWhereTheOutlinesMeet) {
    Canvas canvas(664, 58, kUnder);
    bw::draw::PaintEtchedFrame(canvas.dc(), canvas.rect(), kBevel);
    const int W = 664, H = 58;
    struct Case {
        int x, y;
        COLORREF expected;
    } cases[] = {
        {0, 0, kBevel.shadow},        {W - 2, 0, kBevel.shadow},
        {0, H - 2, kBevel.shadow},    {W - 2, H - 2, kBevel.shadow},
        {W - 2, 1, kBevel.shadow},    {1, H - 2, kBevel.shadow},  // the crossings
        {1, 1, kBevel.highlight},     {W - 1, H - 1, kBevel.highlight},
        {W - 1, 1, kBevel.highlight}, {1, H - 1, kBevel.highlight},
        {W / 2, 1, kBevel.highlight}, {W - 1, H / 2, kBevel.highlight},
        {W - 1, 0, kBevel.face},      {0, H - 1, kBevel.face},
        {2, 2, kBevel.face},          {W - 3, H - 3, kBevel.face},
    };
    for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(DrawFrame, SunkenEdgeIsTwoLoweredFrames) {
    Canvas canvas(20, 10, kUnder);
    RECT inner = bw::draw::PaintSunkenEdge2(canvas.dc(), canvas.rect(), kBevel);
    EXPECT_EQ(inner.left, 2);
    EXPECT_EQ(inner.bottom, 8);
    for (int d : {0, 1}) {
        EXPECT_EQ(canvas.At(d, 5), kBevel.shadow);
        EXPECT_EQ(canvas.At(10, d), kBevel.shadow);
        EXPECT_EQ(canvas.At(19 - d, 5), kBevel.highlight);
        EXPECT_EQ(canvas.At(10, 9 - d), kBevel.highlight);
        EXPECT_EQ(canvas.At(19 - d, d), kBevel.highlight);  // top-right corner
        EXPECT_EQ(canvas.At(d, 9 - d), kBevel.highlight);   // bottom-left corner
    }
    EXPECT_EQ(canvas.At(2, 2), kUnder);
}

// Draws a glyph look at (1, 1) and compares every pixel with the image it should show.
void ExpectGlyph(bw::draw::GlyphLook look, const bw::Picture& image,
                 const std::vector<bw::Rgb>& shown) {
    const auto& glyph = bw::draw::GlyphResource(kGlyph2);
    Canvas canvas(10, 8, kUnder);
    glyph.Draw(canvas.dc(), 1, 1, look);
    bw::Rgb key = bw::KeyColour(image);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int i = y * image.width + x;
            COLORREF expected = image.pixels[i] == key ? kUnder : Ref(shown[i]);
            ASSERT_EQ(canvas.At(x + 1, y + 1), expected) << x << "," << y;
        }
    EXPECT_EQ(canvas.At(0, 0), kUnder);
}

TEST(DrawGlyph, LooksShowTheirImageWithEachImagesKeyTransparent) {
    HRSRC res = FindResourceW(nullptr, MAKEINTRESOURCEW(kGlyph2), RT_RCDATA);
    ASSERT_TRUE(res);
    bw::Picture picture =
        bw::ParsePicture({static_cast<const char*>(LockResource(LoadResource(nullptr, res))),
                          SizeofResource(nullptr, res)});
    bw::Picture first = bw::ImageOf(picture, 0), second = bw::ImageOf(picture, 1);
    ExpectGlyph(bw::draw::GlyphLook::Colour, first, first.pixels);
    ExpectGlyph(bw::draw::GlyphLook::Disabled, second, second.pixels);
    ExpectGlyph(
        bw::draw::GlyphLook::Grey, first,
        bw::FourTone(first.pixels, first.width, first.height,
                     ToRgb(GetSysColor(COLOR_BTNHIGHLIGHT)), ToRgb(GetSysColor(COLOR_BTNSHADOW))));
}

TEST(DrawGlyph, OneImageGlyphShowsGreyWhenDisabledAndMissingResourceThrows) {
    const auto& glyph = bw::draw::GlyphResource(kGlyph1);
    EXPECT_EQ(&glyph, &bw::draw::GlyphResource(kGlyph1));  // parsed once
    Canvas grey(4, 4, kUnder), disabled(4, 4, kUnder);
    glyph.Draw(grey.dc(), 0, 0, bw::draw::GlyphLook::Grey);
    glyph.Draw(disabled.dc(), 0, 0, bw::draw::GlyphLook::Disabled);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(grey.At(x, y), disabled.At(x, y));
    EXPECT_THROW(bw::draw::GlyphResource(999), bw::Error);
}

}  // namespace

namespace {

std::wstring FaceOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

TEST(DrawFonts, RotatedTextFallsBackToArialForFacesThatAreNotTrueType) {
    // In the test prefix "MS Sans Serif" is Wine's bitmap font, which GDI cannot turn.
    bw::draw::Font bitmap = bw::draw::CreateRotatedFont(L"MS Sans Serif", -37, FW_NORMAL, 900);
    EXPECT_EQ(FaceOf(bitmap.get()), L"Arial");
    LOGFONTW lf{};
    GetObjectW(bitmap.get(), sizeof lf, &lf);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfHeight, -37);
    // A TrueType face is kept.
    bw::draw::Font trueType = bw::draw::CreateRotatedFont(L"Liberation Serif", -37, FW_NORMAL, 900);
    EXPECT_EQ(FaceOf(trueType.get()), L"Liberation Serif");
}

}  // namespace
