// Opening: folders, shortcuts to directories, files by their default command, and the
// double-click event.
#include <windows.h>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToWide;

class OpenTest : public ShellListTest {
protected:
    // A file type whose default command leaves a marker beside the file it opens.
    static void RegisterMarkerType() {
        auto set = [](const wchar_t* key, const wchar_t* value) {
            RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value,
                            static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
        };
        set(L".bwopen", L"BwOpen.File");
        set(L"BwOpen.File\\shell\\open\\command",
            L"C:\\windows\\system32\\cmd.exe /c copy \"%1\" \"%1.opened\"");
    }
};

TEST_F(OpenTest, EnterOnAFolderMovesIntoItWithNothingSelected) {
    MakeDir(At(L"sub"));
    MakeFile(At(L"sub\\inside.txt"));
    ShowRoot();
    Select({L"sub"});
    PressKey(List(), VK_RETURN);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), At(L"sub"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"inside.txt"});
    EXPECT_TRUE(list.SelectedIndices().empty());
}

TEST_F(OpenTest, EnterOnAShortcutToADirectoryMovesThere) {
    MakeDir(At(L"target"));
    MakeFile(At(L"target\\found.txt"));
    MakeShortcut(At(L"to target.lnk"), At(L"target"));
    ShowRoot();
    const int row = Row(L"to target.lnk") >= 0 ? Row(L"to target.lnk") : Row(L"to target");
    ASSERT_GE(row, 0);
    Select({ToWide(list.ItemName(row))});
    PressKey(List(), VK_RETURN);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), At(L"target"));
    EXPECT_GE(Row(L"found.txt"), 0);
}

TEST_F(OpenTest, EnterOnFilesCarriesOutTheirDefaultCommand) {
    RegisterMarkerType();
    MakeFile(At(L"one.bwopen"));
    MakeFile(At(L"two.bwopen"));
    MakeFile(At(L"three.bwopen"));
    ShowRoot();
    Select({L"one.bwopen"});
    PressKey(List(), VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"one.bwopen.opened")); }, 20000));
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());

    Select({L"two.bwopen", L"three.bwopen"});
    list.OpenSelection();
    EXPECT_TRUE(PumpUntil(
        [&] { return Exists(At(L"two.bwopen.opened")) && Exists(At(L"three.bwopen.opened")); },
        20000));
}

TEST_F(OpenTest, NothingSelectedOpensNothing) {
    MakeDir(At(L"sub"));
    ShowRoot();
    list.OpenSelection();
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
}

TEST_F(OpenTest, ADoubleClickRaisesOnDblClickAndOpensNothingByItself) {
    MakeDir(At(L"sub"));
    ShowRoot();
    Select({L"sub"});
    int raised = 0;
    list.OnDblClick = [&](bw::TPTShellList* sender) {
        EXPECT_EQ(sender, &list);
        ++raised;
    };
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = List();
    click.hdr.idFrom = GetDlgCtrlID(List());
    click.hdr.code = NM_DBLCLK;
    click.iItem = Row(L"sub");
    SendMessageW(list.Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
}

TEST_F(OpenTest, MouseMovesReachOnMouseMoveInTheListsCoordinates) {
    ShowRoot();
    int x = -1, y = -1;
    list.OnMouseMove = [&](bw::TPTShellList*, unsigned, int mx, int my) { x = mx, y = my; };
    POINT at{30, 40};
    SendMessageW(List(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    MapWindowPoints(List(), list.Handle(), &at, 1);
    EXPECT_EQ(x, at.x);
    EXPECT_EQ(y, at.y);
}

}  // namespace
}  // namespace bwtest
