// Renaming in place through the shell.
#include <windows.h>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

class RenameTest : public ShellListTest {
protected:
    // Types a name into the open edit box and presses Enter.
    static void Commit(HWND edit, const wchar_t* name) {
        SetWindowTextW(edit, name);
        SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    }
};

TEST_F(RenameTest, F2WithNoFocusedItemDoesNothing) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    ListView_SetItemState(List(), -1, 0, LVIS_FOCUSED | LVIS_SELECTED);
    ASSERT_EQ(list.FocusedIndex(), -1);
    PressKey(List(), VK_F2);
    EXPECT_EQ(ListView_GetEditControl(List()), nullptr);
}

TEST_F(RenameTest, F2RenamesTheFocusedItemInPlace) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    ShowRoot();
    Select({L"a.txt"});
    PressKey(List(), VK_F2);
    HWND edit = ListView_GetEditControl(List());
    ASSERT_NE(edit, nullptr);
    Commit(edit, L"z.txt");
    EXPECT_TRUE(Exists(At(L"z.txt")));
    EXPECT_FALSE(Exists(At(L"a.txt")));
    // Same place in the list, new name; the rename's own notification is not a refresh.
    EXPECT_EQ(Row(L"z.txt"), 0);
    PumpUntil([] { return false; }, 800);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"z.txt", L"b.txt"}));
}

TEST_F(RenameTest, AFileOfTheDesktopRenamesAtTheDesktop) {
    const std::wstring desktop = DesktopDirectory();
    MakeFile(desktop + L"\\desk_old.txt");
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    Select({L"desk_old.txt"});
    PressKey(List(), VK_F2);
    HWND edit = ListView_GetEditControl(List());
    ASSERT_NE(edit, nullptr);
    Commit(edit, L"desk_new.txt");
    EXPECT_TRUE(Exists(desktop + L"\\desk_new.txt"));
    EXPECT_FALSE(Exists(desktop + L"\\desk_old.txt"));
    EXPECT_GE(Row(L"desk_new.txt"), 0);
    EXPECT_LT(Row(L"desk_old.txt"), 0);
    DeleteFileW((desktop + L"\\desk_new.txt").c_str());
}

TEST_F(RenameTest, ACaseOnlyRenameRenamesOnDiskAndInTheList) {
    MakeFile(At(L"inner.txt"), 3);
    MakeFile(At(L"other.txt"));
    ShowRoot();
    Select({L"inner.txt"});
    PressKey(List(), VK_F2);
    HWND edit = ListView_GetEditControl(List());
    ASSERT_NE(edit, nullptr);
    Commit(edit, L"INNER.txt");
    EXPECT_EQ(NamesIn(Root()), (std::vector<std::wstring>{L"INNER.txt", L"other.txt"}));
    EXPECT_EQ(ReadText(At(L"INNER.txt")), L"xxx");
    EXPECT_GE(Row(L"INNER.txt"), 0);
    EXPECT_LT(Row(L"inner.txt"), 0);
    EXPECT_TRUE(RaisedErrors::Messages().empty());
    PumpUntil([] { return false; }, 800);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"INNER.txt", L"other.txt"}));
}

TEST_F(RenameTest, RenamingToAnExistingNameKeepsTheOldNameAndBothFiles) {
    MakeFile(At(L"a.txt"), 1);
    MakeFile(At(L"b.txt"), 2);
    ShowRoot();
    Select({L"a.txt"});
    PressKey(List(), VK_F2);
    HWND edit = ListView_GetEditControl(List());
    ASSERT_NE(edit, nullptr);
    {
        DialogAnswerer answerer(IDOK);
        Commit(edit, L"b.txt");
    }
    EXPECT_EQ(ReadText(At(L"a.txt")), L"x");
    EXPECT_EQ(ReadText(At(L"b.txt")), L"xx");
    EXPECT_GE(Row(L"a.txt"), 0);
    EXPECT_GE(Row(L"b.txt"), 0);
}

TEST_F(RenameTest, ARefreshDuringTheEditWaitsForItsEnd) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    Select({L"a.txt"});
    PressKey(List(), VK_F2);
    HWND edit = ListView_GetEditControl(List());
    ASSERT_NE(edit, nullptr);
    MakeFile(At(L"outside.txt"));
    list.Refill();  // asked for while editing: waits
    PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(list.ItemCount(), 1);
    SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(ListView_GetEditControl(List()), nullptr);
    EXPECT_GE(Row(L"outside.txt"), 0);  // run as a partial refresh: appended
    EXPECT_EQ(Row(L"a.txt"), 0);
}

TEST_F(RenameTest, ReadOnlyListsEditNoNames) {
    MakeFile(At(L"a.txt"));
    list.SetReadOnly(true);
    ShowRoot();
    Select({L"a.txt"});
    PressKey(List(), VK_F2);
    EXPECT_EQ(ListView_GetEditControl(List()), nullptr);
}

TEST_F(RenameTest, ItemsTheShellCannotRenameAreNotEdited) {
    list.Folder.SetSpecialFolder(CSIDL_DRIVES);
    ASSERT_GE(list.ItemCount(), 1);
    ListView_SetItemState(List(), 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    PressKey(List(), VK_F2);
    EXPECT_EQ(ListView_GetEditControl(List()), nullptr);
}

}  // namespace
}  // namespace bwtest
