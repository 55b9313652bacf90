// The Hints window: its look, the topic menu, each topic's texts, showing and hiding.
// These tests share the one Hints window and run in this order: the first showing
// happens in CentredOnFirstShowThenKeepsItsPlace.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/popup_menu.h"
#include "info_fixture.h"
#include "windows/hlp.h"
#include "winmain/dialog_answerer.h"
#include "winmain/menu_driver.h"

namespace {

using Lines = std::vector<std::wstring>;

// The topics as the user must see them: this is the test's own copy of the texts.
struct TopicCase {
    const char* item;
    std::wstring title;
    Lines lines;
};

const TopicCase kTopics[] = {
    {"About1",
     L"ABOUT QUILLMERE",
     {L"         Click on Quillmere", L"         label on left side of Binwise",
      L"         to view about box."}},
    {"Editkeys1",
     L"EDIT KEYS TIPS",
     {L"         CTRL + A = select all files", L"         CTRL + C = copy file",
      L"         CTRL + X = cut file", L"         CTRL + V = paste file"}},
    {"Contextmenus1",
     L"CONTEXT MENUS TIPS",
     {L"         First click on a file and", L"         then click on right mouse button",
      L"         to open Context menus.", L"", L"         CONTEXT MENU FUNCTIONS", L"",
      L"         OPEN = run EXE files; view TXT files, etc.", L"         EXPLORE = open Explorer",
      L"         DELETE = send files to Recycle bin",
      L"         CREATE SHORTCUT = create a link to files",
      L"         PROPERTIES = view a file or folder's info"}},
    {"Fileextensions1",
     L"USING FILE EXTENSIONS",
     {L"   Users can display files by their extension",
      L"   by clicking on of one of the entries in the",
      L"   extentsions drop down box. Viewers can also",
      L"   choose other file extensions by typing the",
      L"   extension in the white box next to the extensions",
      L"   box and then doubleclicking on the box.",
      L"   NOTE: just type in the extension, such as ART, WAV,",
      L"   etc. The all files function can be restored by clicking",
      L"   on ALL in the extensions box"}},
    {"Navagation1",
     L"USING NAVAGATION",
     {L"    Users can navigate to special folders and directories",
      L"    by picking a destination from the navagation box."}},
    {"Recycle1",
     L"RECYCLING FILES AND FOLDERS",
     {L"    Users can send files or folders to the Recycle Bin",
      L"    by clicking on the file or folder to be recycled and",
      L"    then clicking the right mouse button and selecting",
      L"    Delete. Pressing the Del key also will recycle objects.", L"",
      L"    Multiple selection of files or folders to be recycled",
      L"    by pressing the Control key and then clicking on the",
      L"    files or folders to be recycled. Then click the right",
      L"    mouse button and select Delete from the context", L"    menu."}},
    {"Openbin1",
     L"OPEN RECYCLE BIN",
     {L"    Click on the Open Bin button to open the Recycle Bin",
      L"    inside the main Binwise window. This action will",
      L"    enable the Empty Bin button if there are files or",
      L"    folders in the Recycle Bin."}},
    {"Emptybin1",
     L"EMPTY RECYCLE BIN",
     {L"   To empty the Recycle Bin inside the Binwise main",
      L"   window, click on the Open Bin button and all files or",
      L"   folders will be deleted from the Recycle Bin."}},
    {"Otherfunctions1",
     L"OTHER FUNCTIONS",
     {L"    Files or folders can be deleted from your computer",
      L"    by clicking or the object to be deleted and then ",
      L"    pressing the shift key and then pressing the Del key.", L"",
      L"    Files or folders can be dragged from the Binwise",
      L"    main window to the Recycle Bin on your desktop."}},
};

class HintsWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { infotest::MakeWindows(); }

    static Lines ListLines() {
        Lines out;
        for (int i = 0; i < hp->list1->Items.Count(); ++i) out.push_back(hp->list1->Items[i]);
        return out;
    }
    static std::wstring WindowText(HWND hwnd) {
        wchar_t buf[512] = {};
        GetWindowTextW(hwnd, buf, 512);
        return buf;
    }
    static void Choose(const char* item) { hp->Find<bw::TMenuItem>(item).Click(); }
    static void Pump() {
        int rounds = 0;
        bwtest::PumpUntil([&] { return ++rounds > 3; }, 1000);
    }
};

TEST_F(HintsWindow, StartsHiddenWithEmptyBannerAndList) {
    EXPECT_FALSE(hp->Showing());
    EXPECT_EQ(hp->Panel1->Caption(), L"");
    EXPECT_EQ(hp->list1->Items.Count(), 0);
    EXPECT_EQ(hp->list1->ItemHeight(), 16);
    EXPECT_EQ(WindowText(hp->Handle()), L"      Binwise operating hints");
    RECT client;
    GetClientRect(hp->Handle(), &client);
    EXPECT_EQ(client.right, 589);
    EXPECT_EQ(client.bottom, 226);
    LONG style = GetWindowLongW(hp->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
}

TEST_F(HintsWindow, CentredOnFirstShowThenKeepsItsPlace) {
    hp->Show();
    ASSERT_TRUE(hp->Showing());
    RECT r;
    GetWindowRect(hp->Handle(), &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    EXPECT_EQ(r.left, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2));
    EXPECT_EQ(r.top, std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2));

    // Moved by the user, hidden and shown again: it stays where it was put.
    SetWindowPos(hp->Handle(), nullptr, 31, 47, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    hp->Close();
    EXPECT_FALSE(hp->Showing());
    hp->Show();
    GetWindowRect(hp->Handle(), &r);
    EXPECT_EQ(r.left, 31);
    EXPECT_EQ(r.top, 47);
}

TEST_F(HintsWindow, TopicMenuHasItsItemsInOrder) {
    struct Item {
        std::string name;
        std::wstring caption;
        bool handled;
    };
    const Item expected[] = {
        {"", L"", false},
        {"About1", L"About", true},
        {"Contextmenus1", L"Context menus", true},
        {"Editkeys1", L"Edit keys", true},
        {"Fileextensions1", L"File extensions", true},
        {"Navagation1", L"Navagation", true},
        {"n1", L"-", false},
        {"Recycle1", L"Recycle", true},
        {"Openbin1", L"Open bin", true},
        {"Emptybin1", L"Empty bin", true},
        {"N2", L"-", false},
        {"Otherfunctions1", L"Other functions", true},
        {"N3", L"-", false},
        {"Exithints1", L"Exit hints", true},
    };
    const auto& items = hp->PopupMenu1->Items();
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->Name(), expected[i].name);
        EXPECT_EQ(items[i]->Caption(), expected[i].caption);
        EXPECT_EQ(static_cast<bool>(items[i]->OnClick), expected[i].handled);
    }
}

TEST_F(HintsWindow, EachTopicShowsItsTitleAndLinesOnceWhenChosenTwice) {
    for (const TopicCase& topic : kTopics) {
        SCOPED_TRACE(topic.item);
        Choose(topic.item);
        Choose(topic.item);
        Pump();
        EXPECT_EQ(hp->Panel1->Caption(), topic.title);
        EXPECT_EQ(WindowText(hp->Panel1->Handle()), topic.title);
        Lines expected{L""};
        expected.insert(expected.end(), topic.lines.begin(), topic.lines.end());
        EXPECT_EQ(ListLines(), expected);
    }
}

TEST_F(HintsWindow, BlankItemAndSeparatorsChangeNothing) {
    Choose("Navagation1");
    Lines before = ListLines();
    for (const auto& item : hp->PopupMenu1->Items()) {
        if (item->Caption() != L"" && !item->IsSeparator()) continue;
        item->Click();
    }
    Pump();
    EXPECT_EQ(hp->Panel1->Caption(), L"USING NAVAGATION");
    EXPECT_EQ(ListLines(), before);
}

TEST_F(HintsWindow, ExitHintsHidesAndShowingAgainKeepsTheTopic) {
    hp->Show();
    Choose("Recycle1");
    Lines shown = ListLines();
    Choose("Exithints1");
    Pump();
    EXPECT_FALSE(hp->Showing());
    hp->Show();
    Pump();
    EXPECT_TRUE(hp->Showing());
    EXPECT_EQ(hp->Panel1->Caption(), L"RECYCLING FILES AND FOLDERS");
    EXPECT_EQ(ListLines(), shown);
}

TEST_F(HintsWindow, BannerAndListLieOverTheFrame) {
    struct Place {
        bw::TWinControl* control;
        RECT bounds;  // left, top, right, bottom in the form's client area
    };
    const Place places[] = {
        {hp->Panel2, {134, 4, 134 + 443, 4 + 209}},
        {hp->list1, {152, 51, 152 + 408, 51 + 151}},
        {hp->Panel1, {152, 12, 152 + 408, 12 + 38}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->Name());
        RECT r;
        GetWindowRect(p.control->Handle(), &r);
        MapWindowPoints(nullptr, hp->Handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_TRUE(EqualRect(&r, &p.bounds));
    }
    // The middle of the frame, where its own caption would be, is the list's.
    auto at = [](int x, int y) {
        return ChildWindowFromPointEx(hp->Handle(), POINT{x, y}, CWP_SKIPINVISIBLE);
    };
    EXPECT_EQ(at(134 + 443 / 2, 4 + 209 / 2), hp->list1->Handle());
    EXPECT_EQ(at(300, 30), hp->Panel1->Handle());
    EXPECT_EQ(at(140, 100), hp->Panel2->Handle());
}

// The keys that step down the menu that many items and pick the one there.
std::vector<bwtest::MenuDriver::Key> DownsThenReturn(int downs) {
    std::vector<bwtest::MenuDriver::Key> keys(downs, bwtest::MenuDriver::Down(VK_DOWN));
    keys.push_back(bwtest::MenuDriver::Down(VK_RETURN));
    return keys;
}

TEST_F(HintsWindow, PressOnTheHintsButtonOpensTheMenuBelowIt) {
    hp->Show();
    Choose("Editkeys1");
    struct Case {
        int downs;
        std::wstring title;  // the banner after the choice
    };
    // One step down is the blank first item: nothing changes. Two is "About".
    const Case cases[] = {{1, L"EDIT KEYS TIPS"}, {2, L"ABOUT QUILLMERE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downs);
        const bw::TControl& button = *hp->LMDSpeedButton1;
        POINT corner = button.ClientToScreen({0, button.Height()});
        POINT inside{button.Left() + 10, button.Top() + 10};
        {
            bwtest::MenuDriver driver(DownsThenReturn(c.downs));
            PostMessageW(hp->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
            bwtest::PumpUntil([&] { return driver.Seen() && hp->Panel1->Caption() == c.title; },
                              5000);
            Pump();
            ASSERT_TRUE(driver.Seen());
            EXPECT_EQ(driver.Where().left, corner.x);
            EXPECT_EQ(driver.Where().top, corner.y);
        }
        PostMessageW(hp->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
        Pump();
        EXPECT_EQ(hp->Panel1->Caption(), c.title);
    }
}

}  // namespace
