// The About window: its look, its controls in creation order and how they paint over
// one another (the gradients of the cross, the verse panel's unpainted inside).
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "forms/label.h"
#include "info_fixture.h"
#include "windows/HlpAB.h"

namespace {

class AboutWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { infotest::MakeWindows(); }
};

// Step i of the 16 from maroon to black: 128 + (0 - 128) * i / 15, rounded to nearest.
COLORREF Step(int i) { return RGB(static_cast<int>(std::lround(128.0 - 128.0 * i / 15.0)), 0, 0); }

std::string RgbText(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d,%d,%d", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

TEST_F(AboutWindow, StartsHiddenAtItsPlaceWithItsCaption) {
    EXPECT_FALSE(hab->Showing());
    wchar_t caption[128] = {};
    GetWindowTextW(hab->Handle(), caption, 128);
    EXPECT_STREQ(caption, L"      About Quillmere");
    RECT r, client;
    GetWindowRect(hab->Handle(), &r);
    GetClientRect(hab->Handle(), &client);
    EXPECT_EQ(r.left, 295);
    EXPECT_EQ(r.top, 240);
    EXPECT_EQ(client.right, 457);
    EXPECT_EQ(client.bottom, 313);
    LONG style = GetWindowLongW(hab->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
}

TEST_F(AboutWindow, ShowsAndHidesWithoutMoving) {
    hab->Show();
    EXPECT_TRUE(hab->Showing());
    RECT r;
    GetWindowRect(hab->Handle(), &r);
    EXPECT_EQ(r.left, 295);
    EXPECT_EQ(r.top, 240);
    SendMessageW(hab->Handle(), WM_CLOSE, 0, 0);  // the close button
    EXPECT_FALSE(hab->Showing());
    EXPECT_TRUE(IsWindow(hab->Handle()));
}

TEST_F(AboutWindow, ControlsAreWindowlessInCreationOrder) {
    struct Expected {
        std::string name;
        int left, top, width, height;  // width 0: the label sizes itself
    };
    const Expected expected[] = {
        {"Label1", 348, 138, 0, 0},   {"Label2", 112, 179, 0, 0},   {"LMDFill1", 20, 28, 429, 163},
        {"LMDFill2", 37, 7, 31, 289}, {"LMDFill3", 6, 41, 100, 24},
    };
    const auto& controls = hab->Controls();
    ASSERT_EQ(controls.size(), std::size(expected));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(controls[i]->Name(), expected[i].name);
        EXPECT_EQ(dynamic_cast<bw::TWinControl*>(controls[i]), nullptr);
        EXPECT_EQ(controls[i]->Left(), expected[i].left);
        EXPECT_EQ(controls[i]->Top(), expected[i].top);
        if (expected[i].width) {
            EXPECT_EQ(controls[i]->Width(), expected[i].width);
            EXPECT_EQ(controls[i]->Height(), expected[i].height);
        }
    }
    EXPECT_EQ(hab->Label1->Caption(), L"John 3:16");
    EXPECT_FALSE(hab->Label1->Transparent());
    EXPECT_TRUE(hab->Label2->Transparent());
    EXPECT_EQ(hab->Label2->Alignment(), bw::taCenter);
    // Label2: an empty line, the name, three address lines, the e-mail line with its
    // blanks, and a final line break.
    const std::wstring& text = hab->Label2->Caption();
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], L"");
    EXPECT_EQ(lines[1], L"Quillmere");
    EXPECT_EQ(lines[5].rfind(L"  E-Mail: ", 0), 0u);
    EXPECT_EQ(lines[5].substr(lines[5].size() - 3), L"m  ");
    EXPECT_EQ(lines[6], L"");
    // The label sizes itself to all seven lines, the empty one after the final break too.
    EXPECT_EQ(hab->Label2->Height(), 7 * hab->Label2->Font().TextHeight());
}

// LMDFill3: 16 bands, inner rectangle 96 x 20 at (8, 43); band i covers the rows
// i * 20 / 16 to (i + 1) * 20 / 16. Sampled left of the tall bar, which it lies over.
TEST_F(AboutWindow, ShortBarHasSixteenBandsFromMaroonToBlack) {
    infotest::Capture shot(*hab);
    const int innerLeft = 8, innerTop = 43, innerH = 20;
    for (int i = 0; i < 16; ++i) {
        for (int row = i * innerH / 16; row < (i + 1) * innerH / 16; ++row) {
            for (int x : {innerLeft, innerLeft + 10, innerLeft + 95}) {
                SCOPED_TRACE("band " + std::to_string(i) + " row " + std::to_string(row) + " x " +
                             std::to_string(x));
                EXPECT_EQ(RgbText(shot.At(x, innerTop + row)), RgbText(Step(i)));
            }
        }
    }
}

// LMDFill2: nested ellipses on its 27 x 285 inner rectangle at (39, 9), colour i inside
// ellipse i with half-axes round(((i + 1) * W / 16) * 5 / 7) and likewise for H. Points
// within 1.5 pixels of any ellipse's outline are left out: rasterising may go either way.
TEST_F(AboutWindow, TallBarHasEllipticGradientFromMaroonCentreToBlackEdge) {
    infotest::Capture shot(*hab);
    const double left = 39, top = 9, w = 27, h = 285;
    const double cx = left + w / 2, cy = top + h / 2;
    auto radius = [](int i, double extent) { return std::round((i + 1) * extent / 16 * 5 / 7); };
    int checked = 0;
    for (int y = 9; y < 9 + 285; ++y) {
        for (int x = 39; x < 39 + 27; ++x) {
            if (y >= 39 && y < 67) continue;  // under the short bar
            double px = x + 0.5 - cx, py = y + 0.5 - cy;
            int expected = -1;
            bool ambiguous = false;
            for (int i = 0; i < 16; ++i) {
                double rx = radius(i, w), ry = radius(i, h);
                double f = px * px / (rx * rx) + py * py / (ry * ry) - 1;
                // First-order distance to the outline, in pixels: |F| / |grad F|.
                double gx = 2 * px / (rx * rx), gy = 2 * py / (ry * ry);
                if (std::abs(f) < 1.5 * std::sqrt(gx * gx + gy * gy)) ambiguous = true;
                if (f < 0 && expected < 0) expected = i;
            }
            if (ambiguous || expected < 0) continue;
            SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y));
            EXPECT_EQ(RgbText(shot.At(x, y)), RgbText(Step(expected)));
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
    // Along the long axis: the centre is maroon; the first and last rows are step 11
    // (the half-height 142.5 lies between the half-axes 140 and 153).
    EXPECT_EQ(RgbText(shot.At(52, 151)), RgbText(Step(0)));
    EXPECT_EQ(RgbText(shot.At(52, 9)), RgbText(Step(11)));
    EXPECT_EQ(RgbText(shot.At(52, 293)), RgbText(Step(11)));
}

TEST_F(AboutWindow, VersePanelShowsLabel1ThroughItsInside) {
    infotest::Capture shot(*hab);
    COLORREF face = GetSysColor(COLOR_BTNFACE), scroll = GetSysColor(COLOR_SCROLLBAR);
    ASSERT_NE(face, scroll) << "the scroll-bar colour must differ from the face to tell";
    // Inside the verse panel, away from the verse: the window face, not painted over.
    EXPECT_EQ(RgbText(shot.At(30, 180)), RgbText(face));
    EXPECT_EQ(RgbText(shot.At(440, 40)), RgbText(face));
    // Label1 lies inside the panel: its opaque background and navy text show.
    RECT label = hab->Label1->BoundsRect();
    ASSERT_TRUE(label.left > 22 && label.right < 447 && label.top > 30 && label.bottom < 189);
    int background = 0, navy = 0, total = 0;
    for (int y = label.top; y < label.bottom; ++y) {
        for (int x = label.left; x < label.right; ++x) {
            COLORREF c = shot.At(x, y);
            background += c == scroll;
            navy += c == RGB(0, 0, 128);
            ++total;
        }
    }
    EXPECT_GT(background, total / 2);
    EXPECT_GT(navy, 10);
    // The verse itself, in red over its raised shadow.
    int red = 0;
    for (int y = 30; y < 189; ++y)
        for (int x = 22; x < 447; ++x) red += shot.At(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 200);
}

}  // namespace
