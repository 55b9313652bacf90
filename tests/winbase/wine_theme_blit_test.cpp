// The theme engine's TransparentBlt under Wine: the kept bitmaps draw what the system's
// TransparentBlt draws, on the targets the engine draws on.
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "winbase/wine.h"
#include "winbase/wine_theme_blit.h"

namespace {

constexpr int kWidth = 120, kHeight = 80;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

HDC ScreenDC() {
    static HDC screen = GetDC(nullptr);
    return screen;
}

// A 24 x 18 device-dependent picture: stripes of the transparent colour, colours one step
// from it and a gradient.
class Picture {
public:
    Picture() : dc_(CreateCompatibleDC(ScreenDC())) {
        bitmap_ = CreateCompatibleBitmap(ScreenDC(), 24, 18);
        old_ = SelectObject(dc_, bitmap_);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 24; ++x) {
                COLORREF colour = RGB(x * 10, y * 14, (x * y) % 256);
                if ((x + y) % 5 == 0) colour = kMagenta;
                if ((x + y) % 7 == 0) colour = RGB(254, 0, 255);
                if (x == y) colour = RGB(255, 1, 255);
                SetPixelV(dc_, x, y, colour);
            }
    }
    ~Picture() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// What the theme engine draws on: a window's own DC, or a memory DC holding a bitmap of
// the display's format.
class Target {
public:
    explicit Target(bool window) {
        if (window) {
            window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"",
                                      WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                      nullptr, nullptr, nullptr);
            UpdateWindow(window_);
            dc_ = GetDC(window_);
        } else {
            dc_ = CreateCompatibleDC(ScreenDC());
            bitmap_ = CreateCompatibleBitmap(ScreenDC(), kWidth, kHeight);
            old_ = SelectObject(dc_, bitmap_);
        }
    }
    ~Target() {
        if (window_) {
            ReleaseDC(window_, dc_);
            DestroyWindow(window_);
        } else {
            SelectObject(dc_, old_);
            DeleteObject(bitmap_);
            DeleteDC(dc_);
        }
    }
    HDC dc() const { return dc_; }

    // Horizontal bands of colour, and the DC as a caller leaves it.
    void Reset() {
        SelectClipRgn(dc_, nullptr);
        SetViewportOrgEx(dc_, 0, 0, nullptr);
        for (int band = 0; band < kHeight / 4; ++band) {
            HBRUSH brush = CreateSolidBrush(RGB(band * 12, 200 - band * 9, 60 + band * 7));
            RECT r{0, band * 4, kWidth, band * 4 + 4};
            FillRect(dc_, &r, brush);
            DeleteObject(brush);
        }
        SetBkColor(dc_, RGB(10, 20, 30));
        SetTextColor(dc_, RGB(40, 50, 60));
    }
    std::vector<DWORD> Pixels() const {
        std::vector<DWORD> pixels(kWidth * kHeight);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB};
        void* bits = nullptr;
        HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, copy);
        POINT origin{};
        GetViewportOrgEx(dc_, &origin);
        SetViewportOrgEx(dc_, 0, 0, nullptr);
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        const bool clipped = GetClipRgn(dc_, clip) == 1;
        SelectClipRgn(dc_, nullptr);
        BitBlt(memory, 0, 0, kWidth, kHeight, dc_, 0, 0, SRCCOPY);
        GdiFlush();
        for (int i = 0; i < kWidth * kHeight; ++i)
            pixels[i] = static_cast<DWORD*>(bits)[i] & 0xFFFFFF;
        SelectClipRgn(dc_, clipped ? clip : nullptr);
        DeleteObject(clip);
        SetViewportOrgEx(dc_, origin.x, origin.y, nullptr);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(copy);
        return pixels;
    }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

struct Case {
    const char* name;
    int x, y, width, height;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    COLORREF transparent = kMagenta;
    int sourceStretch = BLACKONWHITE;
    bool clip = false;
    POINT viewport{0, 0};
};

// In this order on purpose: a small call after a large one must not show what the large
// one left in the kept bitmaps.
const Case kCases[] = {
    {"same size", 5, 6, 24, 18, 0, 0, 24, 18},
    {"stretched up", 3, 2, 61, 40, 0, 0, 24, 18},
    {"source running past its corner", 4, 4, 40, 30, 12, 9, 24, 18},
    {"shrunk", 10, 10, 10, 7, 0, 0, 24, 18},
    {"shrunk, halftone source", 10, 10, 10, 7, 0, 0, 24, 18, kMagenta, HALFTONE},
    {"shrunk, colour-on-colour source", 30, 10, 13, 5, 0, 0, 24, 18, kMagenta, COLORONCOLOR},
    {"part of the source", 0, 0, 30, 20, 8, 4, 12, 9},
    {"a colour the picture lacks", 40, 30, 24, 18, 0, 0, 24, 18, RGB(1, 2, 3)},
    {"a colour one step off", 40, 30, 48, 36, 0, 0, 24, 18, RGB(254, 0, 255)},
    {"clipped and moved", 2, 2, 70, 50, 0, 0, 24, 18, kMagenta, BLACKONWHITE, true, {7, -3}},
    {"past the target's edge", 100, 70, 48, 36, 0, 0, 24, 18},
    {"mirrored", 60, 10, -24, 18, 0, 0, 24, 18},
    {"nothing wide", 60, 10, 0, 18, 0, 0, 24, 18},
    {"larger than is kept", 0, 0, 700, 400, 0, 0, 24, 18},
};

struct Outcome {
    BOOL result;
    std::vector<DWORD> pixels;
    COLORREF back, text;
    int sourceStretch;
};

using Blt = std::function<BOOL(HDC, const Case&, HDC)>;

Outcome Draw(Target& target, const Picture& picture, const Case& c, const Blt& blt) {
    target.Reset();
    SetStretchBltMode(picture.dc(), c.sourceStretch);
    if (c.clip) {
        HRGN clip = CreateEllipticRgn(10, 8, 60, 45);
        SelectClipRgn(target.dc(), clip);
        DeleteObject(clip);
    }
    SetViewportOrgEx(target.dc(), c.viewport.x, c.viewport.y, nullptr);
    Outcome outcome;
    outcome.result = blt(target.dc(), c, picture.dc());
    outcome.back = GetBkColor(target.dc());
    outcome.text = GetTextColor(target.dc());
    outcome.sourceStretch = GetStretchBltMode(picture.dc());
    outcome.pixels = target.Pixels();
    return outcome;
}

BOOL System(HDC target, const Case& c, HDC source) {
    return GdiTransparentBlt(target, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY,
                             c.sourceWidth, c.sourceHeight, c.transparent);
}

BOOL Kept(HDC target, const Case& c, HDC source) {
    return bw::ThemeTransparentBlt(target, c.x, c.y, c.width, c.height, source, c.sourceX,
                                   c.sourceY, c.sourceWidth, c.sourceHeight, c.transparent);
}

void ExpectSameOutcomes(bool window) {
    Picture picture;
    Target target(window);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outcome system = Draw(target, picture, c, System);
        const Outcome kept = Draw(target, picture, c, Kept);
        EXPECT_EQ(system.result, kept.result);
        EXPECT_EQ(system.back, kept.back);
        EXPECT_EQ(system.text, kept.text);
        EXPECT_EQ(system.sourceStretch, kept.sourceStretch);
        int differing = 0, first = -1;
        for (int i = 0; i < kWidth * kHeight; ++i)
            if (system.pixels[i] != kept.pixels[i] && differing++ == 0) first = i;
        EXPECT_EQ(0, differing) << "first at " << first % kWidth << "," << first / kWidth;
    }
}

TEST(ThemeTransparentBlt, DrawsWhatTheSystemDrawsOnABitmapOfTheDisplay) {
    ExpectSameOutcomes(false);
}

TEST(ThemeTransparentBlt, DrawsWhatTheSystemDrawsOnAWindow) { ExpectSameOutcomes(true); }

TEST(ThemeTransparentBlt, ThemedPartsAreDrawnThroughIt) {
    if (!bw::RunningOnWine()) GTEST_SKIP() << "Windows keeps its own";
    ASSERT_TRUE(IsThemeActive()) << "a new Wine prefix has its theme on";
    Target target(true);
    HTHEME theme = OpenThemeData(nullptr, L"HEADER");
    ASSERT_NE(nullptr, theme);
    RECT item{0, 0, 100, 24};
    EXPECT_EQ(S_OK,
              DrawThemeBackground(theme, target.dc(), HP_HEADERITEM, HIS_NORMAL, &item, nullptr));
    CloseThemeData(theme);
    EXPECT_TRUE(bw::QuickThemeBlitsInUse());
}

}  // namespace
