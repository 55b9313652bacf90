// The application object: the main form, the hidden owner window and the loop.
#include <gtest/gtest.h>
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <shlobj.h>

#include "test_form.h"
#include "test_util.h"

namespace bwtest {
namespace {

using namespace bw;

TTestForm* gMain = nullptr;
TTestForm* gOther = nullptr;
struct Seen {
    bool mainVisible = false, otherVisible = true, ownerVisible = true;
} gSeen;

void CALLBACK WhileRunning(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gSeen.mainVisible = IsWindowVisible(gMain->Handle());
    gSeen.otherVisible = IsWindowVisible(gOther->Handle());
    gSeen.ownerVisible = IsWindowVisible(Application.Handle());
    // Closing the main form ends the program even while another form is open.
    gOther->Show();
    PostMessageW(gMain->Handle(), WM_CLOSE, 0, 0);
}

TEST(Application, InitializeRegistersTheShellFormat) {
    Application.Initialize();
    EXPECT_NE(0u, Application.ShellIdListFormat());
    EXPECT_EQ(RegisterClipboardFormatW(CFSTR_SHELLIDLIST), Application.ShellIdListFormat());
}

TEST(Application, TheOwnerWindowCarriesTitleAndIconAndIsNeverShown) {
    HWND owner = Application.Handle();
    ASSERT_NE(nullptr, owner);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(L"forms_tests", WindowText(owner));
    EXPECT_NE(nullptr, Application.Icon());
    EXPECT_EQ(Application.Icon(),
              reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0)));
}

TEST(Application, RunShowsOnlyTheMainFormAndEndsWhenItCloses) {
    Application.Initialize();
    Application.CreateForm(gMain);
    Application.CreateForm(gOther);
    EXPECT_EQ(gMain, Application.MainForm());
    // Under Wine the owner stays hidden, so the main form carries the task-bar entry.
    EXPECT_TRUE(GetWindowLongW(gMain->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_FALSE(GetWindowLongW(gOther->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(1, gMain->createdWithControls);
    EXPECT_EQ(1, gOther->createdWithControls);
    EXPECT_FALSE(IsWindowVisible(gMain->Handle()));
    EXPECT_FALSE(IsWindowVisible(gOther->Handle()));
    HWND mainWindow = gMain->Handle(), otherWindow = gOther->Handle();

    SetTimer(nullptr, 0, 50, WhileRunning);
    Application.Run();
    EXPECT_TRUE(gSeen.mainVisible);
    EXPECT_FALSE(gSeen.otherVisible);
    EXPECT_FALSE(gSeen.ownerVisible);
    EXPECT_TRUE(Application.Terminated());
    // The forms are gone with the loop.
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_FALSE(IsWindow(otherWindow));
    EXPECT_EQ(nullptr, Application.MainForm());
}

}  // namespace
}  // namespace bwtest
