// The browser window as its tables build it: the form, every control's place, parent,
// stacking, tab order, font, cursor, colour, texts and hint, the two lists, Empty Bin
// disabled at creation and the focus when the window is first shown.
#include <windows.h>
// The shell and common-control headers need windows.h before them.
#include <commctrl.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "windows/shell_list_control.h"
#include "winmain/dialog_answerer.h"

namespace browsertest {
namespace {

using bw::TControl;
using bw::TWinControl;

struct Place {
    const char* name;
    const char* parent;  // "" for the window
    RECT rect;           // left, top, right, bottom in the parent's client area
};

// The control table, in creation order.
const Place kPlaces[] = {
    {"shape1", "", {0, 58, 52, 427}},           {"PTGroup1", "", {0, 0, 664, 58}},
    {"UPOne", "PTGroup1", {196, 6, 251, 52}},   {"NewFolder", "PTGroup1", {252, 6, 307, 52}},
    {"RecOpen", "PTGroup1", {308, 6, 363, 52}}, {"RecEmpty", "PTGroup1", {364, 6, 419, 52}},
    {"licons", "PTGroup1", {420, 6, 465, 52}},  {"sicon", "PTGroup1", {465, 6, 510, 52}},
    {"list", "PTGroup1", {511, 6, 556, 52}},    {"details", "PTGroup1", {557, 6, 602, 52}},
    {"hlpbutn", "PTGroup1", {602, 6, 647, 52}}, {"PTCombobox1", "PTGroup1", {2, 30, 82, 51}},
    {"ch2", "PTGroup1", {2, 5, 188, 26}},       {"Edit1", "PTGroup1", {93, 30, 184, 51}},
    {"PTShellList1", "", {52, 58, 664, 427}},   {"st2", "", {0, 427, 664, 457}},
};

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

RECT WindowRectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class BrowserLayout : public BrowserTest {
protected:
    TControl& C(const char* name) { return w().Find<TControl>(name); }
    TWinControl& W(const char* name) { return w().Find<TWinControl>(name); }
};

TEST_F(BrowserLayout, FormPlaceSizeBorderCaptionAndFont) {
    RECT window, client;
    GetWindowRect(w().Handle(), &window);
    GetClientRect(w().Handle(), &client);
    EXPECT_EQ(window.left, 188);
    EXPECT_EQ(window.top, 185);
    EXPECT_EQ(client.right, 664);
    EXPECT_EQ(client.bottom, 457);
    LONG style = GetWindowLongW(w().Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(w().Caption(), L"      +   +   +   Quillmere's Binwise 1.0   +   +   +");
    EXPECT_EQ(w().DefaultFont().Name(), L"MS Sans Serif");
    EXPECT_EQ(w().DefaultFont().Height(), -11);
    EXPECT_FALSE(w().DefaultFont().Bold());
}

TEST_F(BrowserLayout, EveryControlAtItsPlaceOnItsParent) {
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        TControl& c = C(p.name);
        ASSERT_NE(c.Parent(), nullptr);
        EXPECT_EQ(c.Parent()->Name(), *p.parent ? p.parent : "BW1");
        RECT r = c.BoundsRect();
        // A combo box's window reaches down over its list; its closed box is what shows.
        if (std::string(p.name) == "PTCombobox1" || std::string(p.name) == "ch2")
            r.bottom = r.top + (p.rect.bottom - p.rect.top);
        EXPECT_EQ(Describe(r), Describe(p.rect));
        if (auto* windowed = dynamic_cast<TWinControl*>(&c)) {
            RECT real = WindowRectInParent(windowed->Handle());
            EXPECT_EQ(real.left, p.rect.left);
            EXPECT_EQ(real.top, p.rect.top);
            EXPECT_EQ(real.right - real.left, p.rect.right - p.rect.left);
            EXPECT_EQ(GetParent(windowed->Handle()), c.Parent()->Handle());
        }
    }
}

TEST_F(BrowserLayout, CreationOrderIsStackingOrder) {
    // Every parent lists its children in creation order (windowless ones paint in it)...
    std::vector<std::string> form, strip;
    for (TControl* c : w().Controls()) form.push_back(c->Name());
    for (TControl* c : W("PTGroup1").Controls()) strip.push_back(c->Name());
    EXPECT_EQ(form, (std::vector<std::string>{"shape1", "PTGroup1", "PTShellList1", "st2"}));
    EXPECT_EQ(strip, (std::vector<std::string>{"UPOne", "NewFolder", "RecOpen", "RecEmpty",
                                               "licons", "sicon", "list", "details", "hlpbutn",
                                               "PTCombobox1", "ch2", "Edit1"}));
    // ...and the windows lie in it: the last made on top.
    auto stack = [](HWND parent) {
        std::vector<HWND> out;
        for (HWND h = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDLAST); h;
             h = GetWindow(h, GW_HWNDPREV))
            if (TWinControl::FromHandle(h)) out.push_back(h);
        return out;
    };
    EXPECT_EQ(
        stack(w().Handle()),
        (std::vector<HWND>{W("PTGroup1").Handle(), W("PTShellList1").Handle(), W("st2").Handle()}));
    EXPECT_EQ(
        stack(W("PTGroup1").Handle()),
        (std::vector<HWND>{W("PTCombobox1").Handle(), W("ch2").Handle(), W("Edit1").Handle()}));
}

TEST_F(BrowserLayout, TabOrderRunsThroughTheBoxesThenTheList) {
    EXPECT_EQ(W("PTCombobox1").TabOrder(), 0);
    EXPECT_EQ(W("ch2").TabOrder(), 1);
    EXPECT_EQ(W("Edit1").TabOrder(), 2);
    EXPECT_EQ(W("PTGroup1").TabOrder(), 0);
    EXPECT_EQ(W("PTShellList1").TabOrder(), 1);
    EXPECT_FALSE(W("PTGroup1").TabStop());
    EXPECT_FALSE(W("st2").TabStop());
    ShowWindow();  // Tab only visits controls that show
    std::vector<std::string> sequence;
    for (TWinControl* c : w().TabSequence()) sequence.push_back(c->Name());
    EXPECT_EQ(sequence, (std::vector<std::string>{"PTCombobox1", "ch2", "Edit1", "PTShellList1"}));
}

TEST_F(BrowserLayout, FontsCursorsColoursAndTexts) {
    struct Look {
        const char* name;
        const wchar_t* face;
        int height;
        bool bold;
        bw::TCursor cursor;
        const wchar_t* caption;
    };
    const Look kLooks[] = {
        {"shape1", L"Baskerville Old Face", -37, false, bw::crHandPoint, L"Quillmere"},
        {"PTGroup1", L"MS Sans Serif", -11, true, bw::crHandPoint, L""},
        {"UPOne", L"MS Sans Serif", -11, true, bw::crHandPoint, L"Up one"},
        {"NewFolder", L"MS Sans Serif", -11, true, bw::crDefault, L"New folder"},
        {"RecOpen", L"MS Sans Serif", -11, true, bw::crHandPoint, L"Open Bin"},
        {"RecEmpty", L"MS Sans Serif", -11, true, bw::crHandPoint, L"Empty Bin"},
        {"licons", L"MS Sans Serif", -11, true, bw::crDefault, L""},
        {"sicon", L"MS Sans Serif", -11, true, bw::crDefault, L""},
        {"list", L"MS Sans Serif", -11, true, bw::crDefault, L""},
        {"details", L"MS Sans Serif", -11, true, bw::crDefault, L""},
        {"hlpbutn", L"MS Sans Serif", -11, false, bw::crDefault, L"Hints"},
        {"PTCombobox1", L"MS Sans Serif", -11, true, bw::crHandPoint, L"File Ext"},
        {"ch2", L"MS Sans Serif", -11, true, bw::crDefault, L"  Navagation"},
        {"Edit1", L"MS Sans Serif", -11, true, bw::crDefault, L""},
        {"PTShellList1", L"MS Sans Serif", -11, true, bw::crHandPoint, nullptr},
        {"st2", L"MS Sans Serif", -11, true, bw::crHandPoint, nullptr},
    };
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        TControl& c = C(look.name);
        EXPECT_EQ(c.Font().Name(), look.face);
        EXPECT_EQ(c.Font().Height(), look.height);
        EXPECT_EQ(c.Font().Bold(), look.bold);
        EXPECT_EQ(c.Cursor(), look.cursor);
        if (look.caption) {
            std::wstring text = c.Caption();
            if (auto* box = dynamic_cast<bw::TPTCombobox*>(&c)) text = box->Text();
            if (auto* edit = dynamic_cast<bw::TEdit*>(&c)) text = edit->Text();
            EXPECT_EQ(text, look.caption);
        }
    }
    EXPECT_EQ(C("shape1").Font().Color(), bw::clRed);
    EXPECT_EQ(C("shape1").Color(), bw::clInfoBk);
    EXPECT_EQ(C("PTCombobox1").Color(), bw::clInactiveBorder);
    EXPECT_EQ(C("ch2").Color(), bw::clSilver);
    EXPECT_EQ(w().st2->SimpleText(), L"");
    // The Edit1 box and the list carry the bold font in their windows too.
    for (const char* name : {"Edit1", "PTShellList1", "ch2"}) {
        SCOPED_TRACE(name);
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(W(name).Handle(), WM_GETFONT, 0, 0));
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
        EXPECT_GE(lf.lfWeight, FW_BOLD);
    }
}

TEST_F(BrowserLayout, OnlyTheExtensionBoxShowsItsHint) {
    EXPECT_EQ(C("PTGroup1").Hint(), L"Binwise");
    EXPECT_EQ(C("UPOne").Hint(), L"Up one level");
    EXPECT_EQ(C("NewFolder").Hint(), L"New folder");
    EXPECT_EQ(C("RecOpen").Hint(), L"Open Recycle Bin");
    EXPECT_EQ(C("RecEmpty").Hint(), L"Empty Recycle Bin");
    EXPECT_EQ(C("PTCombobox1").Hint(), L"File Extensions");
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(C(p.name).ShowHint(), std::string(p.name) == "PTCombobox1");
    }
    // Every tool of the window's tooltip is the extension box (its frame or its edit
    // field), with its hint.
    HWND tip = w().Tooltip();
    ASSERT_NE(tip, nullptr);
    int tools = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    EXPECT_GE(tools, 1);
    auto& box = w().Find<bw::TPTCombobox>("PTCombobox1");
    for (int i = 0; i < tools; ++i) {
        wchar_t text[80] = {};
        TTTOOLINFOW ti{};
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        ti.lpszText = text;
        ASSERT_TRUE(SendMessageW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&ti)));
        HWND tool = reinterpret_cast<HWND>(ti.uId);
        EXPECT_TRUE(tool == box.Handle() || tool == box.EditHandle());
        EXPECT_STREQ(text, L"File Extensions");
    }
}

TEST_F(BrowserLayout, TheTwoListsInTheirOrders) {
    auto& nav = *w().ch2;
    auto& ext = *w().PTCombobox1;
    const std::vector<std::wstring> kNav = {
        L"AppData", L"Control panels", L"Desktop",   L"Drives",  L"Favorites",
        L"Fonts",   L"Personal",       L"Programs",  L"Recent",  L"Recycle bin",
        L"Send to", L"Start menu",     L"Templates", L"Windows", L"Windows\\System"};
    const std::vector<std::wstring> kExt = {L"ALL", L"BAT", L"BMP", L"DAT", L"DLL", L"DOC", L"EXE",
                                            L"GIF", L"HLP", L"ICO", L"INI", L"JPG", L"LIC", L"LOG",
                                            L"OCX", L"REG", L"RLE", L"RTF", L"SCR", L"TXT", L"URL",
                                            L"VXD", L"W95", L"WMF", L"WRI"};
    std::vector<std::wstring> navItems, extItems;
    for (int i = 0; i < nav.Items.Count(); ++i) navItems.push_back(nav.Items[i]);
    for (int i = 0; i < ext.Items.Count(); ++i) extItems.push_back(ext.Items[i]);
    EXPECT_EQ(navItems, kNav);
    EXPECT_EQ(extItems, kExt);
    EXPECT_EQ(nav.ItemIndex(), -1);
    EXPECT_EQ(ext.ItemIndex(), -1);
    EXPECT_EQ(nav.DropDownCount(), 15);
    EXPECT_EQ(ext.DropDownCount(), 30);
    EXPECT_FALSE(GetWindowLongW(nav.Handle(), GWL_STYLE) & CBS_SORT);
    EXPECT_TRUE(GetWindowLongW(ext.Handle(), GWL_STYLE) & CBS_SORT);
}

TEST_F(BrowserLayout, EmptyBinDisabledFromCreation) {
    EXPECT_FALSE(w().RecEmpty->Enabled());
    for (const char* name :
         {"UPOne", "NewFolder", "RecOpen", "licons", "sicon", "list", "details", "hlpbutn"})
        EXPECT_TRUE(C(name).Enabled()) << name;
}

TEST_F(BrowserLayout, FirstShownFocusIsTheExtensionBoxWithItsTextSelected) {
    ShowWindow();
    HWND edit = w().PTCombobox1->EditHandle();
    ASSERT_TRUE(bwtest::PumpUntil([&] { return GetFocus() == edit; }, 5000));
    DWORD start = 1, end = 0;
    SendMessageW(w().PTCombobox1->Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u);  // "File Ext"
}

}  // namespace
}  // namespace browsertest
