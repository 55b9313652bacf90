// The standard controls: status bar, list box, labels, panels and the pop-up menu.
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "forms/panel.h"
#include "test_form.h"
#include "test_util.h"
#include "winmain/dialog_answerer.h"

namespace bwtest {
namespace {

using namespace bw;

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        form = MakeTestForm();
        form->Show();
        Pump();
        form->events.clear();
    }
    std::unique_ptr<TTestForm> form;
};

TEST_F(Controls, StatusBarHasOneCentredPanelAndKeepsItsText) {
    HWND bar = form->st2->Handle();
    EXPECT_EQ(L"", form->st2->SimpleText());
    EXPECT_EQ(1, SendMessageW(bar, SB_GETPARTS, 0, 0));
    int edge = 0;
    SendMessageW(bar, SB_GETPARTS, 1, reinterpret_cast<LPARAM>(&edge));
    EXPECT_EQ(-1, edge);  // spanning the bar
    EXPECT_FALSE(GetWindowLongW(bar, GWL_STYLE) & SBARS_SIZEGRIP);

    form->st2->SetSimpleText(L"C:\\windows    57 object(s)");
    EXPECT_EQ(L"C:\\windows    57 object(s)", form->st2->SimpleText());
    wchar_t shown[128] = {};
    LRESULT info = SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(L"\tC:\\windows    57 object(s)", shown);  // the tab centres it
    EXPECT_EQ(0, HIWORD(info));                             // the sunken border
}

TEST_F(Controls, ListBoxHasItsLineHeightColoursAndLines) {
    EXPECT_EQ(16, form->list1->ItemHeight());
    EXPECT_EQ(3, form->list1->Items.Count());
    EXPECT_EQ(L"two", form->list1->Items[1]);
    form->list1->Items.Clear();
    form->list1->Items.Add(L"");
    form->list1->Items.Add(L"         CTRL + A = select all files");
    EXPECT_EQ(2, form->list1->Items.Count());
    EXPECT_EQ(L"", form->list1->Items[0]);
    EXPECT_EQ(L"         CTRL + A = select all files", form->list1->Items[1]);
    EXPECT_EQ(16, form->list1->ItemHeight());

    // Its background is the tooltip colour: what the parent hands the list to paint with.
    HWND list = form->list1->Handle();
    HDC dc = GetDC(list);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(form->Handle(), WM_CTLCOLORLISTBOX,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(list)));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), GetBkColor(dc));
    ReleaseDC(list, dc);
    LOGBRUSH lb{};
    ASSERT_TRUE(GetObjectW(brush, sizeof lb, &lb));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), lb.lbColor);
}

TEST_F(Controls, ListBoxScrollsOnlyWhenTheLinesDoNotFit) {
    form->list1->Items.Clear();
    for (int i = 0; i < 5; ++i) form->list1->Items.Add(L"line");
    EXPECT_FALSE(GetWindowLongW(form->list1->Handle(), GWL_STYLE) & WS_VSCROLL);
    for (int i = 0; i < 10; ++i) form->list1->Items.Add(L"line");
    EXPECT_TRUE(GetWindowLongW(form->list1->Handle(), GWL_STYLE) & WS_VSCROLL);
}

SIZE TextSize(const TFont& font, const wchar_t* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font.Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

TEST_F(Controls, LabelsSizeThemselvesToTheirTextAndKeepTheirLeftEdge) {
    TLabel* one = form->Label1;
    EXPECT_EQ(10, one->Left());
    EXPECT_EQ(TextSize(one->Font(), L"John 3:16").cx, one->Width());
    EXPECT_EQ(16, one->Height());

    TLabel* two = form->Label2;  // an empty line, two lines and a final line break
    SIZE longest = TextSize(two->Font(), L"A much longer line");
    EXPECT_EQ(10, two->Left());
    EXPECT_EQ(longest.cx, two->Width());
    EXPECT_GE(two->Height(), 3 * longest.cy);

    two->SetCaption(L"short");
    EXPECT_EQ(10, two->Left());
    EXPECT_EQ(TextSize(two->Font(), L"short").cx, two->Width());
}

TEST_F(Controls, AnOpaqueLabelPaintsItsBackgroundAndATransparentOneDoesNot) {
    Snapshot shot(form->Handle());
    RECT one = form->Label1->BoundsRect();
    EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), shot.Pixel(one.right - 1, one.bottom - 1));
    RECT two = form->Label2->BoundsRect();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), shot.Pixel(two.left, two.top));  // the empty line
    // Centred lines: the shorter one starts further right than the longer one.
    bool dark = false;
    int firstLine = two.top + form->Label2->Font().TextHeight();
    for (int x = two.left; x < two.left + 8; ++x)
        for (int y = firstLine; y < firstLine + form->Label2->Font().TextHeight(); ++y)
            dark = dark || shot.Pixel(x, y) == RGB(0, 0, 0);
    EXPECT_FALSE(dark) << "\"Quillmere\" is not centred";
}

TEST(Bevels, RingsAreDrawnFromTheOutsideInAndShrinkTheRectangle) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    ASSERT_NE(shadow, light);

    RECT r{0, 0, 20, 20};
    DrawBevel(dc, r, bvLowered, 2);
    RECT inner{2, 2, 18, 18};
    EXPECT_TRUE(EqualRect(&inner, &r));
    EXPECT_EQ(shadow, GetPixel(dc, 0, 5));  // left
    EXPECT_EQ(shadow, GetPixel(dc, 5, 1));  // top, second ring
    EXPECT_EQ(light, GetPixel(dc, 19, 5));  // right
    EXPECT_EQ(light, GetPixel(dc, 5, 18));  // bottom, second ring
    DrawBevel(dc, r, bvRaised, 1);
    EXPECT_EQ(light, GetPixel(dc, 2, 5));
    EXPECT_EQ(shadow, GetPixel(dc, 17, 5));
    DrawBevel(dc, r, bvNone, 1);
    RECT same{3, 3, 17, 17};
    EXPECT_TRUE(EqualRect(&same, &r));

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Chooses from the pop-up menu as a user would with the keyboard, from a second thread
// while the GUI thread sits in the menu's loop.
class MenuChooser {
public:
    explicit MenuChooser(std::vector<WPARAM> keys) {
        worker_ = std::thread([this, keys] {
            HWND menu = nullptr;
            for (int i = 0; i < 500 && !menu; ++i) {
                HWND found = FindWindowW(L"#32768", nullptr);
                if (found && IsWindowVisible(found))
                    menu = found;
                else
                    Sleep(10);
            }
            if (!menu) return;
            HMENU hmenu = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
            count = GetMenuItemCount(hmenu);
            MENUITEMINFOW mii{sizeof mii, MIIM_FTYPE};
            GetMenuItemInfoW(hmenu, 0, TRUE, &mii);
            firstIsSeparator = (mii.fType & MFT_SEPARATOR) != 0;
            GetMenuItemInfoW(hmenu, 2, TRUE, &mii);
            thirdIsSeparator = (mii.fType & MFT_SEPARATOR) != 0;
            for (WPARAM key : keys) {
                PostMessageW(menu, WM_KEYDOWN, key, 0);
                Sleep(30);
            }
        });
    }
    ~MenuChooser() { worker_.join(); }
    std::atomic<int> count{-1};
    std::atomic<bool> firstIsSeparator{true}, thirdIsSeparator{false};

private:
    std::thread worker_;
};

TEST_F(Controls, PopupMenuRunsTheChosenItemsHandlerAfterItHasClosed) {
    auto& items = form->PopupMenu1->Items();
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(L"", items[0]->Caption());
    EXPECT_TRUE(items[2]->IsSeparator());
    POINT at = form->ClientToScreen({20, 60});
    TMenuItem* chosen;
    {
        // A blank first item, then "First".
        MenuChooser chooser({VK_DOWN, VK_DOWN, VK_RETURN});
        chosen = form->PopupMenu1->Popup(at.x, at.y);
        // Read while the chooser is still alive.
        EXPECT_EQ(4, chooser.count);
        EXPECT_FALSE(chooser.firstIsSeparator);
        EXPECT_TRUE(chooser.thirdIsSeparator);
    }
    EXPECT_EQ(&form->Find<TMenuItem>("Item1"), chosen);
    EXPECT_EQ((std::vector<std::wstring>{L"Item1"}), form->events);
    EXPECT_EQ(0, form->menuWasOpenInHandler);
    {
        // Down past the separator to "Second".
        MenuChooser chooser({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
        chosen = form->PopupMenu1->Popup(at.x, at.y);
    }
    EXPECT_EQ(&form->Find<TMenuItem>("Item2"), chosen);
    {
        // The blank item does nothing; Esc chooses nothing.
        MenuChooser blank({VK_DOWN, VK_RETURN});
        chosen = form->PopupMenu1->Popup(at.x, at.y);
    }
    EXPECT_EQ(items[0].get(), chosen);
    {
        MenuChooser none({VK_ESCAPE});
        chosen = form->PopupMenu1->Popup(at.x, at.y);
    }
    EXPECT_EQ(nullptr, chosen);
    EXPECT_EQ((std::vector<std::wstring>{L"Item1", L"Item2"}), form->events);
}

TEST_F(Controls, AnErrorInAMenuHandlerIsShownAndPopupStillReturns) {
    Application.Initialize();
    form->Find<TMenuItem>("Item1").OnClick = [](TObject*) { throw Error(u"menu failed"); };
    POINT at = form->ClientToScreen({20, 60});
    DialogAnswerer answerer(IDOK);
    TMenuItem* chosen;
    {
        MenuChooser chooser({VK_DOWN, VK_DOWN, VK_RETURN});
        chosen = form->PopupMenu1->Popup(at.x, at.y);
    }
    EXPECT_EQ(&form->Find<TMenuItem>("Item1"), chosen);
    ASSERT_EQ(1, answerer.Count());
    EXPECT_EQ(L"menu failed.", answerer.Seen()[0].texts.back());
}

TEST_F(Controls, EditBoxDoubleClickAndText) {
    form->Edit1->SetText(L"ART");
    EXPECT_EQ(L"ART", form->Edit1->Text());
    SendMessageW(form->Edit1->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(form->Edit1->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ((std::vector<std::wstring>{L"Edit1 dblclick"}), form->events);
}

}  // namespace
}  // namespace bwtest
