// Names in other scripts are drawn with real glyphs: the window's bitmap "MS Sans Serif"
// has no Cyrillic, Greek or CJK letters, and the prefix links fonts behind it that have
// them, as Windows links its own. Where the link is missing, every such letter comes out
// as the same missing-glyph box, so two different names of the same length draw alike.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell_list_fixture.h"

namespace bwtest {
namespace {

class GlyphsTest : public ShellListTest {
protected:
    void TearDown() override {
        if (font_) DeleteObject(font_);
        ShellListTest::TearDown();
    }

    // The browser window's list font.
    void UseWindowFont() {
        font_ = CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
        SendMessageW(List(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }

    // The row's label as dark-or-not pixels, from the list painted into a bitmap the way
    // it paints itself on screen.
    std::vector<bool> LabelInk(const std::wstring& name) {
        const int row = Row(name);
        RECT label{};
        label.left = LVIR_LABEL;
        if (row < 0 ||
            !SendMessageW(List(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label)))
            return {};
        RECT client{};
        GetClientRect(List(), &client);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(List(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        std::vector<bool> ink;
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (LONG y = std::max(0L, label.top); y < std::min(client.bottom, label.bottom); ++y)
            for (LONG x = std::max(0L, label.left); x < std::min(client.right, label.right); ++x) {
                const DWORD p = pixels[y * client.right + x];
                ink.push_back((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 128);
            }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return ink;
    }

    HFONT font_ = nullptr;
};

TEST_F(GlyphsTest, NamesInOtherScriptsAreDrawnWithTheirOwnLetters) {
    struct Pair {
        const char* script;
        const wchar_t* a;
        const wchar_t* b;
    } pairs[] = {
        {"Cyrillic", L"\u0416\u0436", L"\u0429\u0449"},  // Zhe, Shcha
        {"Greek", L"\u03A9\u03C9", L"\u03A3\u03C3"},     // Omega, Sigma
        {"CJK", L"\u4E2D\u6587", L"\u65E5\u672C"},
    };
    for (const Pair& pair : pairs) {
        MakeFile(At(pair.a));
        MakeFile(At(pair.b));
    }
    ShowRoot();
    UseWindowFont();
    list.SetViewStyle(bw::vsReport);
    for (const Pair& pair : pairs) {
        const auto a = LabelInk(pair.a), b = LabelInk(pair.b);
        ASSERT_FALSE(a.empty()) << pair.script << ": the name is listed";
        EXPECT_NE(std::count(a.begin(), a.end(), true), 0) << pair.script << ": drawn at all";
        EXPECT_NE(a, b) << pair.script
                        << ": two different names drawn alike, as missing-glyph boxes";
    }
}

}  // namespace
}  // namespace bwtest
