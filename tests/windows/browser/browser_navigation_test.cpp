// Navigation, filtering and view commands on a real shell list over temporary folders:
// each handler is reached through its control, as the form's bindings connect them.
#include <windows.h>
// The shell and common-control headers need windows.h before them.
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "browser_list_helpers.h"
#include "shelllist/folder_ref.h"
#include "shelllist/id_list.h"
#include "shelllist/shell_list.h"
#include "winbase/wide_text.h"
#include "winmain/dialog_answerer.h"

namespace browsertest {
namespace {

using bw::ToU16;

std::wstring SpecialFolderPath(int csidl) {
    auto where = bw::SpecialFolderIdList(csidl);
    return where ? bw::FileSystemPath(where->Get()) : L"";
}

class BrowserNavigation : public BrowserListTest {
protected:
    // A choice completed in the navigation box's list.
    void Choose(int index) {
        w().ch2->SetItemIndex(index);
        w().ch2->OnSelEndOk(w().ch2);
    }
    // A choice from the extension box's list (the box already shows the entry), or typed
    // text with no entry selected.
    void ChooseExtension(int index) {
        w().PTCombobox1->SetItemIndex(index);
        w().PTCombobox1->Change();
    }
    void TypeExtension(const std::wstring& text) {
        w().PTCombobox1->SetItemIndex(-1);
        w().PTCombobox1->SetText(text);
        w().PTCombobox1->Change();
    }
    void Show(const std::wstring& path) { list->Folder.SetPath(ToU16(path)); }
    std::vector<std::wstring> Names() const {
        auto names = ItemNames(view);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BrowserNavigation, SpecialFolderEntriesShowTheirFolders) {
    struct Case {
        int index;
        int csidl;
    };
    const Case kCases[] = {{0, CSIDL_APPDATA},   {1, CSIDL_CONTROLS},  {2, CSIDL_DESKTOP},
                           {3, CSIDL_DRIVES},    {4, CSIDL_FAVORITES}, {5, CSIDL_FONTS},
                           {6, CSIDL_PERSONAL},  {7, CSIDL_PROGRAMS},  {8, CSIDL_RECENT},
                           {9, CSIDL_BITBUCKET}, {10, CSIDL_SENDTO},   {11, CSIDL_STARTMENU},
                           {12, CSIDL_TEMPLATES}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        Show(NewTree());  // from somewhere else each time
        Choose(c.index);
        EXPECT_TRUE(ShowsSpecialFolder(*list, c.csidl));
        EXPECT_EQ(list->Folder.SpecialFolder(), c.csidl);
        EXPECT_EQ(Path(), SpecialFolderPath(c.csidl));
        EXPECT_EQ(w().ch2->Text(), w().ch2->Items[c.index]);  // the box shows the choice
    }
}

TEST_F(BrowserNavigation, WindowsEntriesShowTheDirectoriesByPath) {
    wchar_t windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    Choose(13);
    EXPECT_FALSE(list->Folder.IsSpecialFolder());
    EXPECT_EQ(_wcsicmp(Path().c_str(), windows), 0) << Path();
    EXPECT_GT(list->ItemCount(), 0);
    Choose(14);
    EXPECT_FALSE(list->Folder.IsSpecialFolder());
    EXPECT_EQ(_wcsicmp(Path().c_str(), system), 0) << Path();
    // After a mouse movement over the list the status line names the directory.
    SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(w().st2->SimpleText().substr(0, Path().size() + 4), Path() + L"    ");
}

TEST_F(BrowserNavigation, SameEntryAgainDoesNotRefill) {
    Choose(9);
    int before = list->ItemCount();
    FillTrash({L"later.txt"});  // recycled meanwhile
    Choose(9);
    EXPECT_EQ(list->ItemCount(), before);
    // From elsewhere, the bin is read again.
    Choose(2);
    Choose(9);
    EXPECT_EQ(list->ItemCount(), before + 1);
}

TEST_F(BrowserNavigation, NoEntryChosenLeavesTheListWhereItIs) {
    std::wstring tree = NewTree();
    Show(tree);
    Choose(-1);
    EXPECT_EQ(Path(), tree);
}

TEST_F(BrowserNavigation, ExtensionBoxFiltersByTheChosenOrTypedExtension) {
    std::wstring tree = NewTree();
    for (const wchar_t* f : {L"a.txt", L"b.TXT", L"c.doc", L"d.bat", L"e.all"})
        WriteFile(tree + L"\\" + f);
    MakeDir(tree + L"\\sub");
    Show(tree);
    ASSERT_EQ(list->ItemCount(), 6);

    ChooseExtension(19);  // "TXT"
    EXPECT_EQ(list->FileFilter(), u"*.TXT");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a.txt", L"b.TXT", L"sub"}));
    ChooseExtension(0);  // "ALL": everything again
    EXPECT_EQ(list->FileFilter(), u"*.*");
    EXPECT_EQ(list->ItemCount(), 6);
    TypeExtension(L"doc");
    EXPECT_EQ(list->FileFilter(), u"*.doc");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"c.doc", L"sub"}));
    TypeExtension(L"ALL");  // typed, not chosen: a mask like any other
    EXPECT_EQ(list->FileFilter(), u"*.ALL");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"e.all", L"sub"}));

    // The filter stays in force in the next folder.
    ChooseExtension(19);
    std::wstring other = NewTree();
    WriteFile(other + L"\\x.txt");
    WriteFile(other + L"\\y.doc");
    Show(other);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"x.txt"}));
}

TEST_F(BrowserNavigation, DelOnTheSelectedBoxTextGivesTheBareMask) {
    // The first focus selects "File Ext"; Del leaves the box empty and sets "*.".
    HWND edit = w().PTCombobox1->EditHandle();
    ASSERT_TRUE(bwtest::PumpUntil([&] { return GetFocus() == edit; }, 5000));
    PressKey(edit, VK_DELETE);
    EXPECT_EQ(w().PTCombobox1->Text(), L"");
    EXPECT_EQ(list->FileFilter(), u"*.");
}

TEST_F(BrowserNavigation, EditDoubleClickSetsTheTypedMask) {
    std::wstring tree = NewTree();
    for (const wchar_t* f : {L"a.txt", L"c.doc", L"d.bat"}) WriteFile(tree + L"\\" + f);
    MakeDir(tree + L"\\sub");
    Show(tree);

    w().Edit1->SetText(L"bat");
    w().Edit1->DblClick();
    EXPECT_EQ(list->FileFilter(), u"*.bat");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"d.bat", L"sub"}));
    // Taken as typed: a ";" starts a second mask.
    w().Edit1->SetText(L"txt;*.doc");
    w().Edit1->DblClick();
    EXPECT_EQ(list->FileFilter(), u"*.txt;*.doc");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a.txt", L"c.doc", L"sub"}));
    // Empty: "*." (which in Wine matches every name, on Windows only names without a dot).
    w().Edit1->SetText(L"");
    w().Edit1->DblClick();
    EXPECT_EQ(list->FileFilter(), u"*.");
    EXPECT_GE(list->ItemCount(), 1);
}

TEST_F(BrowserNavigation, RealDoubleClickInEditIsBound) {
    std::wstring tree = NewTree();
    WriteFile(tree + L"\\a.txt");
    WriteFile(tree + L"\\b.doc");
    Show(tree);
    w().Edit1->SetText(L"doc");
    SendMessageW(w().Edit1->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(w().Edit1->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(list->FileFilter(), u"*.doc");
}

TEST_F(BrowserNavigation, UpOneGoesUpAndStaysAtTheDesktop) {
    std::wstring tree = NewTree();
    MakeDir(tree + L"\\sub");
    Show(tree + L"\\sub");
    w().UPOne->Click();
    EXPECT_EQ(Path(), tree);
    list->Folder.SetSpecialFolder(CSIDL_DESKTOP);
    int count = list->ItemCount();
    w().UPOne->Click();
    EXPECT_TRUE(list->Folder.IdList().IsEmpty());
    EXPECT_EQ(Path(), DesktopDirectory());
    EXPECT_EQ(list->ItemCount(), count);
}

TEST_F(BrowserNavigation, NewFolderCreatesOneAndOpensItsName) {
    std::wstring tree = NewTree();
    Show(tree);
    w().NewFolder->Click();
    EXPECT_TRUE(Exists(tree + L"\\New Folder"));
    HWND editor = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(editor, nullptr);
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    w().NewFolder->Click();
    EXPECT_TRUE(Exists(tree + L"\\New Folder (2)"));
}

TEST_F(BrowserNavigation, ViewButtonsSwitchTheStyle) {
    struct Case {
        const char* button;
        bw::TViewStyle style;
        DWORD view;
    };
    const Case kCases[] = {{"details", bw::vsReport, LV_VIEW_DETAILS},
                           {"list", bw::vsList, LV_VIEW_LIST},
                           {"sicon", bw::vsSmallIcon, LV_VIEW_SMALLICON},
                           {"licons", bw::vsIcon, LV_VIEW_ICON}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        w().Find<bw::TControl>(c.button).Click();
        EXPECT_EQ(list->ViewStyle(), c.style);
        EXPECT_EQ(SendMessageW(view, LVM_GETVIEW, 0, 0), static_cast<LRESULT>(c.view));
    }
}

TEST_F(BrowserNavigation, DoubleClickOnAFolderMovesIntoIt) {
    std::wstring tree = NewTree();
    MakeDir(tree + L"\\inner");
    WriteFile(tree + L"\\file.txt");
    Show(tree);
    SetForegroundWindow(w().Handle());
    int row = FindItem(view, L"inner");
    ASSERT_GE(row, 0);
    DoubleClickRow(view, row);
    ASSERT_TRUE(bwtest::PumpUntil([&] { return Path() == tree + L"\\inner"; }, 5000)) << Path();
    // The handler is bound once: one double-click opens once (the list is now inside).
    EXPECT_EQ(list->ItemCount(), 0);
}

TEST_F(BrowserNavigation, OpenSelectionHandlerOpensTheSelectedFolder) {
    std::wstring tree = NewTree();
    MakeDir(tree + L"\\only");
    Show(tree);
    SelectOnly(view, 0);
    w().PTShellList1DblClick(&w().Find<bw::TControl>("PTShellList1"));
    EXPECT_EQ(Path(), tree + L"\\only");
}

}  // namespace
}  // namespace browsertest
