// Open Bin, Empty Bin and the status line on a real shell list and the private trash;
// the shell's confirmations answered from a second thread as a user would. And the
// safety of Empty Bin: whatever way the list left the bin, nothing outside it is touched.
#include <windows.h>
// The shell and common-control headers need windows.h before them.
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "browser_list_helpers.h"
#include "core/errors.h"
#include "shelllist/folder_ref.h"
#include "shelllist/id_list.h"
#include "shelllist/shell_list.h"
#include "winbase/wide_text.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "winmain/dialog_answerer.h"

namespace browsertest {
namespace {

using bw::ToU16;
using bw::ToWide;

bool ShowsBin(const bw::TPTShellList& list) { return ShowsSpecialFolder(list, CSIDL_BITBUCKET); }

class BrowserBin : public BrowserListTest {
protected:
    bool AtDesktop() const { return list->Folder.IdList().IsEmpty(); }
    // A mouse movement over the list, as the list reports it.
    std::wstring StatusAfterMouseMove() {
        SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
        return w().st2->SimpleText();
    }
};

TEST_F(BrowserBin, OpenBinOnAnEmptyBinLeavesEmptyBinDisabled) {
    w().RecOpen->Click();
    EXPECT_TRUE(ShowsBin(*list));
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_FALSE(w().RecEmpty->Enabled());
    EXPECT_EQ(StatusAfterMouseMove(), L"    0 object(s)");
}

TEST_F(BrowserBin, OpenBinWithItemsEnablesAndNeverDisables) {
    FillTrash({L"one.txt", L"two.txt", L"three.txt"});
    w().RecOpen->Click();
    EXPECT_EQ(list->ItemCount(), 3);
    EXPECT_TRUE(w().RecEmpty->Enabled());
    EXPECT_EQ(StatusAfterMouseMove(), L"    3 object(s)");
    // An empty bin opened later leaves the button as it is.
    ClearTrash();
    list->Folder.SetSpecialFolder(CSIDL_DESKTOP);
    w().RecOpen->Click();
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_TRUE(w().RecEmpty->Enabled());
}

TEST_F(BrowserBin, OpenBinAgainDoesNotReadTheBinAgain) {
    FillTrash({L"one.txt"});
    w().RecOpen->Click();
    FillTrash({L"two.txt"});
    w().RecOpen->Click();
    EXPECT_EQ(list->ItemCount(), 1);
    // Opened by its identifier list (as by a double-click on its icon), then Open Bin:
    // that is a change of folder, so the bin is read again.
    auto bin = bw::SpecialFolderIdList(CSIDL_BITBUCKET);
    ASSERT_TRUE(bin);
    list->Folder.SetSpecialFolder(CSIDL_DESKTOP);
    list->Folder.SetPath(u"::{645FF040-5081-101B-9F08-00AA002F954E}");
    w().RecOpen->Click();
    EXPECT_EQ(list->ItemCount(), 2);
}

TEST_F(BrowserBin, NavigationToTheBinDoesNotEnableEmptyBin) {
    FillTrash({L"one.txt"});
    w().ch2->SetItemIndex(9);
    w().ch2->OnSelEndOk(w().ch2);
    EXPECT_TRUE(ShowsBin(*list));
    EXPECT_EQ(list->ItemCount(), 1);
    EXPECT_FALSE(w().RecEmpty->Enabled());
}

TEST_F(BrowserBin, EmptyBinConfirmedEmptiesTheBinAndShowsTheDesktop) {
    FillTrash({L"one.txt", L"two.txt", L"three.txt"});
    w().RecOpen->Click();
    ASSERT_TRUE(w().RecEmpty->Enabled());
    {
        bwtest::DialogAnswerer yes(IDYES);
        w().RecEmpty->Click();
        EXPECT_GE(yes.Count(), 1);
    }
    EXPECT_TRUE(TrashNames().empty());
    EXPECT_TRUE(AtDesktop());
    EXPECT_FALSE(w().RecEmpty->Enabled());
    EXPECT_EQ(StatusAfterMouseMove().substr(0, DesktopDirectory().size() + 4),
              DesktopDirectory() + L"    ");
}

TEST_F(BrowserBin, EmptyBinDeclinedKeepsTheItemsAndStillEnds) {
    FillTrash({L"one.txt", L"two.txt", L"three.txt"});
    w().RecOpen->Click();
    {
        bwtest::DialogAnswerer no(IDNO);
        w().RecEmpty->Click();
        EXPECT_GE(no.Count(), 1);
    }
    EXPECT_EQ(TrashNames().size(), 3u);
    EXPECT_TRUE(AtDesktop());
    EXPECT_FALSE(w().RecEmpty->Enabled());
}

TEST_F(BrowserBin, StatusLineIsPathBlanksCountObjects) {
    std::wstring tree = NewTree();
    for (const wchar_t* f : {L"a.txt", L"b.txt"}) WriteFile(tree + L"\\" + f);
    list->Folder.SetPath(ToU16(tree));
    EXPECT_EQ(w().st2->SimpleText(), L"");  // only a mouse movement writes it
    EXPECT_EQ(StatusAfterMouseMove(), tree + L"    2 object(s)");
    // Not rewritten when the folder changes while the mouse is elsewhere.
    list->Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    EXPECT_EQ(w().st2->SimpleText(), tree + L"    2 object(s)");
    EXPECT_EQ(StatusAfterMouseMove(), L"    0 object(s)");
}

TEST_F(BrowserBin, HintsAndAboutWindowsShownNotModally) {
    w().hlpbutn->Click();
    EXPECT_TRUE(hp->Showing());
    EXPECT_TRUE(IsWindowEnabled(w().Handle()));  // not modal
    w().shape1->Click();
    EXPECT_TRUE(hab->Showing());
    // Pressing Hints again brings the Hints window back in front of the About window.
    w().hlpbutn->Click();
    EXPECT_EQ(GetForegroundWindow(), hp->Handle());
}

// ---- Empty Bin never reaches outside the bin ----------------------------------------

class EmptyBinSafety : public BrowserBin {
protected:
    void SetUp() override {
        BrowserBin::SetUp();
        tree = NewTree();
        MakeDir(tree + L"\\inner");
        for (const std::wstring& f : {tree + L"\\keep.txt", tree + L"\\inner\\keep.txt",
                                      DesktopDirectory() + L"\\desk-keep.txt"}) {
            WriteFile(f);
            kept.push_back(f);
        }
        MakeDir(DesktopDirectory() + L"\\deskfolder");
        WriteFile(DesktopDirectory() + L"\\deskfolder\\keep.txt");
        kept.push_back(DesktopDirectory() + L"\\deskfolder\\keep.txt");
        wchar_t documents[MAX_PATH] = {};
        SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
        WriteFile(std::wstring(documents) + L"\\doc-keep.txt");
        kept.push_back(std::wstring(documents) + L"\\doc-keep.txt");
        MakeShortcut(DesktopDirectory() + L"\\to-tree.lnk", tree);
        kept.push_back(DesktopDirectory() + L"\\to-tree.lnk");
    }
    void TearDown() override {
        for (const wchar_t* f : {L"\\desk-keep.txt", L"\\deskfolder\\keep.txt", L"\\to-tree.lnk"})
            DeleteFileW((DesktopDirectory() + f).c_str());
        RemoveDirectoryW((DesktopDirectory() + L"\\deskfolder").c_str());
        BrowserBin::TearDown();
    }
    // Open Bin on a bin holding something, so Empty Bin is enabled.
    void OpenFullBin() {
        FillTrash({L"binned.txt"});
        w().RecOpen->Click();
        ASSERT_TRUE(w().RecEmpty->Enabled());
    }
    void Open(const wchar_t* name) {
        int row = FindItem(view, name);
        ASSERT_GE(row, 0) << "no item " << Narrow(name) << " among " << [&] {
            std::string all;
            for (const std::wstring& n : ItemNames(view)) all += Narrow(n) + " ";
            return all;
        }();
        SelectOnly(view, row);
        list->OpenSelection();
    }

    std::wstring tree;
    std::vector<std::wstring> kept;
};

TEST_F(EmptyBinSafety, LeavingTheBinAnyWayThenEmptyBinTouchesNothingOutside) {
    struct Way {
        const char* how;
        std::function<void()> leave;
    };
    const std::vector<Way> kWays = {
        {"navigation box: Desktop",
         [&] {
             w().ch2->SetItemIndex(2);
             w().ch2->OnSelEndOk(w().ch2);
         }},
        {"navigation box: Personal",
         [&] {
             w().ch2->SetItemIndex(6);
             w().ch2->OnSelEndOk(w().ch2);
         }},
        {"Up one", [&] { w().UPOne->Click(); }},
        {"Backspace", [&] { PressKey(view, VK_BACK); }},
        {"opening a folder",
         [&] {
             w().UPOne->Click();
             Open(L"deskfolder");
         }},
        {"opening a shortcut",
         [&] {
             w().UPOne->Click();
             Open(L"to-tree.lnk");
         }},
        {"double-click on a folder",
         [&] {
             w().UPOne->Click();
             SetForegroundWindow(w().Handle());
             int row = FindItem(view, L"deskfolder");
             ASSERT_GE(row, 0);
             DoubleClickRow(view, row);
         }},
        {"typed path", [&] { list->Folder.SetPath(ToU16(tree)); }},
    };
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.how);
        OpenFullBin();
        try {
            way.leave();
        } catch (const bw::Error& e) {
            FAIL() << "leaving raised: " << Narrow(ToWide(e.message()));
        }
        bwtest::PumpUntil([] { return false; }, 100);
        ASSERT_FALSE(ShowsBin(*list)) << "the list did not leave the bin";
        {
            bwtest::DialogAnswerer yes(IDYES);
            w().RecEmpty->Click();
        }
        // The bin's own item went, and nothing else.
        for (const std::wstring& f : kept) EXPECT_TRUE(Exists(f)) << Narrow(f);
        std::vector<std::wstring> trash = TrashNames();
        for (const wchar_t* name : {L"keep.txt", L"desk-keep.txt", L"inner", L"deskfolder",
                                    L"to-tree.lnk", L"doc-keep.txt"})
            EXPECT_EQ(std::count(trash.begin(), trash.end(), name), 0);
        EXPECT_TRUE(trash.empty());
        EXPECT_TRUE(AtDesktop());
        EXPECT_FALSE(w().RecEmpty->Enabled());
        ClearTrash();
    }
}

}  // namespace
}  // namespace browsertest
