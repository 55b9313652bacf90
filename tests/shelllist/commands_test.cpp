// Shell commands by key and by verb: recycling, select-all, copy and paste, the bin.
#include <windows.h>

#include <shellapi.h>

#include <shlobj.h>
#include <algorithm>

#include "shell_list_fixture.h"
#include "shelllist/data_object.h"
#include "shelllist/shell_commands.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToU16;

class CommandsTest : public ShellListTest {
protected:
    // The Desktop's own items as listed now: those that are no file of its directory.
    std::vector<std::wstring> DesktopOwnItems() const {
        std::vector<std::wstring> own;
        const std::wstring desktop = DesktopDirectory();
        for (const auto& name : Names())
            if (!Exists(desktop + L"\\" + name)) own.push_back(name);
        return own;
    }
    static std::vector<std::wstring> ClipboardFiles() {
        bw::ComPtr<IDataObject> data;
        if (FAILED(OleGetClipboard(data.Put())) || !data) return {};
        return bw::DroppedFiles(data.Get());
    }
    // Files on the clipboard as another program puts them there, with its drop effect.
    static void PutFilesOnClipboard(const std::vector<std::wstring>& files, DWORD effect) {
        std::wstring list;
        for (const auto& file : files) list += file + L'\0';
        list += L'\0';
        HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + list.size() * 2);
        auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
        *header = DROPFILES{sizeof(DROPFILES), {}, FALSE, TRUE};
        CopyMemory(header + 1, list.data(), list.size() * 2);
        GlobalUnlock(drop);
        HGLOBAL value = GlobalAlloc(GMEM_MOVEABLE, sizeof effect);
        *static_cast<DWORD*>(GlobalLock(value)) = effect;
        GlobalUnlock(value);
        OleSetClipboard(nullptr);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardData(CF_HDROP, drop);
        SetClipboardData(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT), value);
        CloseClipboard();
    }
    // Where a shortcut file leads.
    static std::wstring ShortcutTarget(const std::wstring& link) {
        bw::ComPtr<IShellLinkW> shortcut;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(shortcut.Put()))))
            return {};
        auto file = shortcut.As<IPersistFile>();
        if (!file || FAILED(file->Load(link.c_str(), STGM_READ))) return {};
        wchar_t target[MAX_PATH] = {};
        shortcut->GetPath(target, MAX_PATH, nullptr, 0);
        return target;
    }
};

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

TEST_F(CommandsTest, CutThenPasteMovesTheFileAndEmptiesTheClipboard) {
    MakeDir(At(L"from"));
    MakeDir(At(L"to"));
    MakeFile(At(L"from\\cut.txt"), 4);
    MakeFile(At(L"from\\stays.txt"), 1);
    list.Folder.SetPath(ToU16(At(L"from")));
    Select({L"cut.txt"});
    PressKey(List(), 'X', true);
    EXPECT_EQ(ClipboardFiles(), std::vector<std::wstring>{At(L"from\\cut.txt")});
    list.Folder.SetPath(ToU16(At(L"to")));
    {
        DialogAnswerer answerer(IDYES);
        PressKey(List(), 'V', true);
    }
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"to\\cut.txt")); }, 10000));
    EXPECT_EQ(ReadText(At(L"to\\cut.txt")), L"xxxx");
    EXPECT_FALSE(Exists(At(L"from\\cut.txt")));
    EXPECT_TRUE(Exists(At(L"from\\stays.txt")));
    EXPECT_EQ(NamesIn(At(L"to")), std::vector<std::wstring>{L"cut.txt"});
    // As the shell does after a moved paste: nothing is left to paste a second time.
    EXPECT_TRUE(ClipboardFiles().empty());
    EXPECT_TRUE(WaitForNames({L"cut.txt"}));
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

TEST_F(CommandsTest, ACutOfAnotherProgramIsMovedAndACopyIsCopied) {
    struct Case {
        const wchar_t* name;
        DWORD effect;
        bool moved;
    };
    for (const Case& c :
         {Case{L"moved.txt", DROPEFFECT_MOVE, true}, Case{L"copied.txt", DROPEFFECT_COPY, false}}) {
        MakeDir(At(L"to"));
        MakeFile(At(c.name), 3);
        PutFilesOnClipboard({At(c.name)}, c.effect);
        list.Folder.SetPath(ToU16(At(L"to")));
        PressKey(List(), 'V', true);
        EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"to\\") + c.name); }, 10000));
        EXPECT_EQ(Exists(At(c.name)), !c.moved) << Narrow(c.name);
        EXPECT_EQ(ClipboardFiles().empty(), c.moved) << Narrow(c.name);
    }
}

TEST_F(CommandsTest, CtrlAThenDelAtTheDesktopRecyclesItsFilesAndLeavesItsOwnItems) {
    const std::wstring desktop = DesktopDirectory();
    MakeFile(desktop + L"\\desk_a.txt", 2);
    MakeDir(desktop + L"\\desk_sub");
    MakeFile(desktop + L"\\desk_sub\\inner.txt", 1);
    wchar_t documents[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE));
    MakeFile(std::wstring(documents) + L"\\kept_doc.txt", 1);
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    const auto ownItems = DesktopOwnItems();
    ASSERT_FALSE(ownItems.empty());
    PressKey(List(), 'A', true);
    ASSERT_EQ(list.SelectedIndices().size(), static_cast<std::size_t>(list.ItemCount()));
    {
        DialogAnswerer answerer(IDYES);
        PressKey(List(), VK_DELETE);
        EXPECT_EQ(answerer.Count(), 1);
    }
    EXPECT_TRUE(NamesIn(desktop).empty());
    EXPECT_TRUE(Exists(TrashFiles() + L"\\desk_a.txt"));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\desk_sub\\inner.txt"));
    EXPECT_TRUE(Exists(std::wstring(documents) + L"\\kept_doc.txt"));
    EXPECT_TRUE(RaisedErrors::Messages().empty());
    EXPECT_TRUE(PumpUntil([&] { return Row(L"desk_a.txt") < 0 && Row(L"desk_sub") < 0; }));
    for (const auto& name : ownItems) EXPECT_GE(Row(name), 0) << Narrow(name);
    DeleteFileW((std::wstring(documents) + L"\\kept_doc.txt").c_str());
}

TEST_F(CommandsTest, DelOnTheDesktopsOwnItemsOnlySaysNothingCanBeDeleted) {
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    const auto ownItems = DesktopOwnItems();
    ASSERT_FALSE(ownItems.empty());
    Select(ownItems);
    DialogAnswerer answerer(IDYES);
    PressKey(List(), VK_DELETE);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(answerer.Count(), 0);
    ASSERT_EQ(RaisedErrors::Messages().size(), 1u);
    // The system's text for it: "Access is denied." on Windows, "Access denied." in Wine.
    std::wstring denied = bw::SystemText(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    while (!denied.empty() && (denied.back() == L'\n' || denied.back() == L'\r')) denied.pop_back();
    EXPECT_EQ(RaisedErrors::Messages()[0].find(denied), 0u) << Narrow(RaisedErrors::Messages()[0]);
    list.Refill();
    for (const auto& name : ownItems) EXPECT_GE(Row(name), 0) << Narrow(name);
}

TEST_F(CommandsTest, CreateLinkMakesAShortcutNamedAsTheShellNamesItAndListsIt) {
    MakeFile(At(L"inner.txt"), 2);
    ShowRoot();
    for (int round = 0; round < 2; ++round) {
        wchar_t expected[MAX_PATH] = {};
        BOOL mustCopy = FALSE;
        ASSERT_TRUE(
            SHGetNewLinkInfoW(At(L"inner.txt").c_str(), Root().c_str(), expected, &mustCopy, 0));
        Select({L"inner.txt"});
        list.InvokeVerbOnSelection(u"link");
        ASSERT_TRUE(Exists(expected)) << Narrow(expected);
        EXPECT_EQ(ShortcutTarget(expected), At(L"inner.txt"));
        const std::wstring name = std::wstring(expected).substr(Root().size() + 1);
        EXPECT_TRUE(
            PumpUntil([&] { return Row(name) >= 0 || Row(name.substr(0, name.size() - 4)) >= 0; }));
    }
    EXPECT_EQ(NamesIn(Root()).size(), 3u);
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

TEST_F(CommandsTest, CreateLinkAtTheDesktopLinksItsFilesAndSaysWhatItCouldNot) {
    const std::wstring desktop = DesktopDirectory();
    MakeFile(desktop + L"\\desk_linked.txt", 1);
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    auto selection = DesktopOwnItems();
    ASSERT_FALSE(selection.empty());
    selection.push_back(L"desk_linked.txt");
    Select(selection);
    wchar_t expected[MAX_PATH] = {};
    BOOL mustCopy = FALSE;
    ASSERT_TRUE(SHGetNewLinkInfoW((desktop + L"\\desk_linked.txt").c_str(), desktop.c_str(),
                                  expected, &mustCopy, 0));
    // My Computer and the bin get none: less than asked is told, once the rest have theirs.
    EXPECT_THROW(list.InvokeVerbOnSelection(u"link"), bw::Error);
    auto made = NamesIn(desktop);
    EXPECT_EQ(ShortcutTarget(expected), desktop + L"\\desk_linked.txt");
    // Documents, a folder of the file system, has one of its own name.
    for (const auto& name : made) EXPECT_NE(name.front(), L'.') << Narrow(name);
    for (const auto& name : made) DeleteFileW((desktop + L"\\" + name).c_str());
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
