// Shell commands by key and by verb: recycling, select-all, copy and paste, the bin.
#include <windows.h>

#include <shlobj.h>

#include "shell_list_fixture.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToU16;

class CommandsTest : public ShellListTest {};

TEST_F(CommandsTest, DelRecyclesTheSelectionAfterTheShellsConfirmation) {
    MakeFile(At(L"gone.txt"), 5);
    MakeFile(At(L"stays.txt"));
    ShowRoot();
    Select({L"gone.txt"});
    {
        DialogAnswerer answerer(IDYES);
        PressKey(List(), VK_DELETE);
        EXPECT_EQ(answerer.Count(), 1);
    }
    EXPECT_FALSE(Exists(At(L"gone.txt")));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\gone.txt"));
    // The list itself does not refill: change watching drops the item.
    EXPECT_TRUE(WaitForNames({L"stays.txt"}));
}

TEST_F(CommandsTest, ShiftDelDoesNothing) {
    MakeFile(At(L"kept.txt"));
    ShowRoot();
    Select({L"kept.txt"});
    DialogAnswerer answerer(IDYES);
    PressKey(List(), VK_DELETE, false, true);
    PressKey(List(), VK_DELETE, true, false);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_TRUE(Exists(At(L"kept.txt")));
}

TEST_F(CommandsTest, CtrlAThenDelRecyclesEverythingShown) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    MakeDir(At(L"sub"));
    ShowRoot();
    PressKey(List(), 'A', true);
    EXPECT_EQ(list.SelectedIndices().size(), 3u);
    {
        DialogAnswerer answerer(IDYES);
        PressKey(List(), VK_DELETE);
        EXPECT_GE(answerer.Count(), 1);
    }
    EXPECT_FALSE(Exists(At(L"a.txt")));
    EXPECT_FALSE(Exists(At(L"b.txt")));
    EXPECT_FALSE(Exists(At(L"sub")));
    EXPECT_TRUE(WaitForNames({}));
}

TEST_F(CommandsTest, DelAtTheDesktopRecyclesAFileOfTheDesktopDirectory) {
    const std::wstring file = DesktopDirectory() + L"\\desk_file.txt";
    MakeFile(file, 3);
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    Select({L"desk_file.txt"});
    {
        DialogAnswerer answerer(IDYES);
        PressKey(List(), VK_DELETE);
        EXPECT_EQ(answerer.Count(), 1);
    }
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\desk_file.txt"));
    EXPECT_TRUE(PumpUntil([&] { return Row(L"desk_file.txt") < 0; }, 10000));
}

TEST_F(CommandsTest, CopyThenPasteIntoTheShownFolder) {
    MakeDir(At(L"from"));
    MakeDir(At(L"to"));
    MakeFile(At(L"from\\copied.txt"), 7);
    list.Folder.SetPath(ToU16(At(L"from")));
    Select({L"copied.txt"});
    PressKey(List(), 'C', true);
    list.Folder.SetPath(ToU16(At(L"to")));
    {
        DialogAnswerer answerer(IDYES);
        PressKey(List(), 'V', true);
    }
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"to\\copied.txt")); }, 10000));
    EXPECT_TRUE(Exists(At(L"from\\copied.txt")));
    EXPECT_TRUE(WaitForNames({L"copied.txt"}));
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

TEST_F(CommandsTest, CutThenPasteUnderWineCopies) {
    // Wine's "cut" puts no "Preferred DropEffect" on the clipboard, so a cut cannot be told
    // from a copy there: the paste copies and the original stays.
    MakeDir(At(L"from"));
    MakeDir(At(L"to"));
    MakeFile(At(L"from\\cut.txt"), 4);
    list.Folder.SetPath(ToU16(At(L"from")));
    Select({L"cut.txt"});
    PressKey(List(), 'X', true);
    list.Folder.SetPath(ToU16(At(L"to")));
    PressKey(List(), 'V', true);
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"to\\cut.txt")); }, 10000));
    EXPECT_EQ(Exists(At(L"from\\cut.txt")), bw::RunningOnWine());
}

TEST_F(CommandsTest, PasteAtTheDesktopGoesToTheDesktopDirectory) {
    MakeFile(At(L"to_desk.txt"), 2);
    ShowRoot();
    Select({L"to_desk.txt"});
    PressKey(List(), 'C', true);
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    PressKey(List(), 'V', true);
    const std::wstring pasted = DesktopDirectory() + L"\\to_desk.txt";
    EXPECT_TRUE(PumpUntil([&] { return Exists(pasted); }, 10000));
    DeleteFileW(pasted.c_str());
}

TEST_F(CommandsTest, DeleteInTheBinRemovesItemsForGood) {
    MakeFile(At(L"erase_me.txt"));
    Recycle({At(L"erase_me.txt")});
    ASSERT_TRUE(Exists(TrashFiles() + L"\\erase_me.txt"));
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    Select({L"erase_me.txt"});
    {
        DialogAnswerer answerer(IDYES);
        list.InvokeVerbOnSelection(u"delete");
        EXPECT_GE(answerer.Count(), 1);
    }
    EXPECT_FALSE(Exists(TrashFiles() + L"\\erase_me.txt"));
    // The bin is not watched: its items stay listed until the next refill.
    EXPECT_GE(Row(L"erase_me.txt"), 0);
    list.Refill();
    EXPECT_LT(Row(L"erase_me.txt"), 0);
}

TEST_F(CommandsTest, AVerbWithNothingSelectedOrNoSuchCommandDoesNothing) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    DialogAnswerer answerer(IDYES);
    list.InvokeVerbOnSelection(u"delete");
    Select({L"a.txt"});
    list.InvokeVerbOnSelection(u"no-such-verb");
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(answerer.Count(), 0);
    EXPECT_TRUE(Exists(At(L"a.txt")));
}

TEST_F(CommandsTest, ARightClickAsksForTheMenuOnlyWithASelection) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    int asked = 0;
    list.OnContextMenu = [&](bw::TPTShellList*, POINT, bool byKeyboard) {
        ++asked;
        EXPECT_FALSE(byKeyboard);
    };
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = List();
    click.hdr.idFrom = GetDlgCtrlID(List());
    click.hdr.code = NM_RCLICK;
    click.iItem = -1;
    SendMessageW(list.Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(asked, 0);
    Select({L"a.txt"});
    click.iItem = Row(L"a.txt");
    SendMessageW(list.Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(asked, 1);
}

TEST_F(CommandsTest, TheContextMenuKeysAskForTheMenuAtTheItem) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    int asked = 0;
    POINT where{};
    list.OnContextMenu = [&](bw::TPTShellList*, POINT at, bool byKeyboard) {
        ++asked;
        where = at;
        EXPECT_TRUE(byKeyboard);
    };
    PressKey(List(), VK_APPS);  // nothing selected: no menu
    EXPECT_EQ(asked, 0);
    Select({L"a.txt"});
    PressKey(List(), VK_APPS);
    PressKey(List(), VK_F10, false, true);
    EXPECT_EQ(asked, 2);
    RECT icon{};
    icon.left = LVIR_ICON;
    SendMessageW(List(), LVM_GETITEMRECT, Row(L"a.txt"), reinterpret_cast<LPARAM>(&icon));
    MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&icon), 2);
    EXPECT_TRUE(PtInRect(&icon, where));
}

}  // namespace
}  // namespace bwtest
