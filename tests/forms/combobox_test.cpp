// TPTCombobox: its list, its text, and when OnChange and OnSelEndOk fire.
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>
#include <gtest/gtest.h>

#include "test_form.h"
#include "test_util.h"
#include "winmain/dialog_answerer.h"
#include "winmain/pointer_input.h"

namespace bwtest {
namespace {

using namespace bw;

class Combobox : public ::testing::Test {
protected:
    void SetUp() override {
        form = MakeTestForm();
        form->Show();
        Pump();
    }
    void Type(TPTCombobox* box, const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) SendMessageW(box->EditHandle(), WM_CHAR, *p, 0);
    }
    // A key pressed and released as the user does, at the focused box.
    void Key(WPARAM key) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = static_cast<WORD>(key);
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        PumpUntil([] {
            Pump();
            return HIWORD(GetQueueStatus(QS_INPUT)) == 0;
        });
    }
    void Open(TPTCombobox* box) {
        box->SetFocus();
        SendMessageW(box->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
        Pump();
        ASSERT_TRUE(box->DroppedDown());
    }
    std::unique_ptr<TTestForm> form;
};

TEST_F(Combobox, StartsWithItsTextAndNoEntrySelected) {
    EXPECT_EQ(L"File Ext", form->Ext->Text());
    EXPECT_EQ(-1, form->Ext->ItemIndex());
    EXPECT_EQ(L"  Navagation", form->Nav->Text());
    EXPECT_EQ(-1, form->Nav->ItemIndex());
    EXPECT_TRUE(form->changeTexts.empty());
}

TEST_F(Combobox, ASortedListIgnoresCaseAndAnUnsortedOneKeepsItsOrder) {
    std::vector<std::wstring> ext, nav;
    for (int i = 0; i < form->Ext->Items.Count(); ++i) ext.push_back(form->Ext->Items[i]);
    for (int i = 0; i < form->Nav->Items.Count(); ++i) nav.push_back(form->Nav->Items[i]);
    EXPECT_EQ((std::vector<std::wstring>{L"ALL", L"bmp", L"Dat", L"EXE", L"TXT"}), ext);
    EXPECT_EQ((std::vector<std::wstring>{L"AppData", L"Control panels", L"Desktop", L"Drives"}),
              nav);
}

TEST_F(Combobox, EveryTypedChangeFiresOnChangeWithNoEntrySelected) {
    form->Ext->SetFocus();
    form->Ext->SelectAll();
    Type(form->Ext, L"TX");
    EXPECT_EQ((std::vector<std::wstring>{L"T", L"TX"}), form->changeTexts);
    EXPECT_EQ((std::vector<int>{-1, -1}), form->changeIndexes);
    // Typing a whole entry's text with the list closed still selects nothing.
    Type(form->Ext, L"T");
    EXPECT_EQ(L"TXT", form->changeTexts.back());
    EXPECT_EQ(-1, form->changeIndexes.back());
    EXPECT_TRUE(form->selEndOkTexts.empty());
}

TEST_F(Combobox, DeletingTheSelectedTextIsAChangeToo) {
    form->Ext->SetFocus();
    form->Ext->SelectAll();
    Key(VK_DELETE);
    ASSERT_EQ(1u, form->changeTexts.size());
    EXPECT_EQ(L"", form->changeTexts[0]);
}

TEST_F(Combobox, AChoiceFromTheListChangesWithTheEntrysTextAlreadyInTheBox) {
    Open(form->Ext);
    Key(VK_DOWN);
    ASSERT_FALSE(form->changeTexts.empty());
    EXPECT_EQ(L"ALL", form->changeTexts.back());
    EXPECT_EQ(0, form->changeIndexes.back());
    Key(VK_DOWN);
    EXPECT_EQ(L"bmp", form->changeTexts.back());
    EXPECT_EQ(1, form->changeIndexes.back());
    Key(VK_RETURN);
    EXPECT_FALSE(form->Ext->DroppedDown());
    EXPECT_EQ(L"bmp", form->Ext->Text());
    EXPECT_EQ(1, form->Ext->ItemIndex());
}

TEST_F(Combobox, SelEndOkFiresOnACompletedChoiceOnly) {
    // Typing: no.
    form->Nav->SetFocus();
    Type(form->Nav, L"Des");
    EXPECT_TRUE(form->selEndOkTexts.empty());
    // Closing the list with Esc: no.
    Open(form->Nav);
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(form->Nav->DroppedDown());
    EXPECT_TRUE(form->selEndOkTexts.empty());
    // A choice made with Enter: yes, with the entry in the box.
    Open(form->Nav);
    Key(VK_DOWN);
    Key(VK_RETURN);
    ASSERT_EQ(1u, form->selEndOkTexts.size());
    EXPECT_EQ(form->Nav->Items[form->Nav->ItemIndex()], form->selEndOkTexts[0]);
}

TEST_F(Combobox, AMouseClickOnAnEntryIsACompletedChoice) {
    Open(form->Nav);
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(form->Nav->Handle(), &info));
    RECT item;
    SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(info.hwndList, &p);
    SetCursorPos(p.x, p.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    ASSERT_TRUE(PumpUntil(
        [&] {
            Pump();
            return !form->selEndOkTexts.empty();
        },
        3000));
    EXPECT_EQ(L"Desktop", form->selEndOkTexts[0]);
    EXPECT_EQ(2, form->Nav->ItemIndex());
    EXPECT_EQ(L"Desktop", form->Nav->Text());
}

TEST_F(Combobox, TheOpenListShowsUpToTheDropDownCountOfEntries) {
    Open(form->Nav);
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(form->Nav->Handle(), &info));
    RECT client;
    GetClientRect(info.hwndList, &client);
    int itemHeight = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(client.bottom, 4 * itemHeight);  // all four fit, no scrolling
    EXPECT_LT(client.bottom, 5 * itemHeight);
    SendMessageW(form->Nav->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(Combobox, BackgroundColourComesFromTheDefinition) {
    auto brushColour = [&](TPTCombobox* box, HWND from, UINT msg) {
        HDC dc = GetDC(from);
        auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            box->Handle(), msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from)));
        COLORREF bk = GetBkColor(dc);
        ReleaseDC(from, dc);
        LOGBRUSH lb{};
        if (brush) GetObjectW(brush, sizeof lb, &lb);
        EXPECT_EQ(bk, lb.lbColor);
        return lb.lbColor;
    };
    EXPECT_EQ(RGB(192, 192, 192), brushColour(form->Nav, form->Nav->EditHandle(), WM_CTLCOLOREDIT));
    EXPECT_EQ(GetSysColor(COLOR_INACTIVEBORDER),
              brushColour(form->Ext, form->Ext->EditHandle(), WM_CTLCOLOREDIT));
}

TEST_F(Combobox, OnlyTheBoxWithAShownHintHasATooltip) {
    HWND tip = form->Tooltip();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(2, SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));  // the box and its edit field
    wchar_t text[80] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = form->Ext->Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(form->Ext->EditHandle());
    ti.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(L"File Extensions", text);
    EXPECT_EQ(500, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    EXPECT_EQ(50, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0));
    EXPECT_EQ(2500, SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
}

TEST_F(Combobox, TheTooltipIsMadeAtThePointersFirstMoveAndShowsTheHintAfterItsPause) {
    form.reset();
    SetCursorPos(2, 2);  // away from where the form appears
    form = MakeTestForm();
    form->Show();
    Pump();
    EXPECT_EQ(nullptr, form->Tooltip(false));

    // One move of the pointer onto the box's edit field, then none: that move alone must
    // start the tooltip's pause.
    POINT p{4, 4};
    ClientToScreen(form->Ext->EditHandle(), &p);
    MovePointerTo(p);
    // Through the application's own loop, as the program runs it.
    auto shown = [&] {
        HWND tip = form->Tooltip(false);
        return tip && IsWindowVisible(tip);
    };
    for (DWORD start = GetTickCount(); !shown() && GetTickCount() - start < 5000;) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    ASSERT_TRUE(shown());
    wchar_t text[80] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.lpszText = text;
    ASSERT_TRUE(
        SendMessageW(form->Tooltip(false), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_STREQ(L"File Extensions", text);
    SetCursorPos(2, 2);
}

TEST_F(Combobox, HandOverTheDropDownButtonOfAHandBoxAndTheTextCursorOverItsField) {
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(form->Ext->Handle(), &info));
    POINT button{(info.rcButton.left + info.rcButton.right) / 2,
                 (info.rcButton.top + info.rcButton.bottom) / 2};
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), CursorOver(form->Ext->Handle(), button));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_IBEAM), CursorOver(info.hwndItem, {3, 3}));

    // A box without a cursor of its own shows the arrow, though its strip has the hand.
    ASSERT_TRUE(GetComboBoxInfo(form->Nav->Handle(), &info));
    button = {(info.rcButton.left + info.rcButton.right) / 2,
              (info.rcButton.top + info.rcButton.bottom) / 2};
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), CursorOver(form->Nav->Handle(), button));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_IBEAM), CursorOver(form->Edit1->Handle(), {3, 3}));
}

}  // namespace
}  // namespace bwtest
