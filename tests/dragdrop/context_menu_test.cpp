// The list's context menu: the shell's verbs for the selection, run by verb or by the
// command the user picks; shown for a right-click on an item, the Apps key and Shift+F10
// at the icon of the focused (or first selected) item, and never for empty space.
#include "shelllist/context_menu.h"

#include <commctrl.h>
#include <windows.h>

#include "dragdrop_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContextMenu : public DragDropTest {
protected:
    std::unique_ptr<bw::ContextMenuSession> SessionForSelection() {
        auto target = list.CommandTarget(list.SelectedItems());
        return std::make_unique<bw::ContextMenuSession>(list.OwnerWindow(), target.folder,
                                                        std::move(target.items));
    }
    // The command of a top-level menu item, found by its text as the user reads it.
    static UINT CommandByText(HMENU menu, const wchar_t* text) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t shown[128] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), shown, 128, MF_BYPOSITION);
            if (wcscmp(shown, text) == 0) return GetMenuItemID(menu, i);
        }
        return 0;
    }
    POINT IconCentre(const std::wstring& name) { return OnItem(name); }
};

TEST_F(ContextMenu, CarriesTheShellsVerbsAndRunsThemByNumberAndByVerb) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    Show(Root());
    Select({L"a.txt"});
    auto session = SessionForSelection();
    for (const wchar_t* verb : {L"open", L"cut", L"copy", L"delete", L"properties"})
        EXPECT_TRUE(session->Shell().FindVerb(verb)) << Narrow(verb);
    for (int i = 0; i < GetMenuItemCount(session->Menu()); ++i) {
        const UINT id = GetMenuItemID(session->Menu(), i);
        if (id != static_cast<UINT>(-1) && id != 0) {
            EXPECT_GE(id, bw::kFirstCommand);
            EXPECT_LE(id, bw::kLastCommand);
        }
    }

    // The command the user picks by its text: "&Copy" puts the file on the clipboard.
    const UINT copy = CommandByText(session->Menu(), L"&Copy");
    ASSERT_NE(copy, 0u);
    session->Run(copy);
    EXPECT_THAT(ClipboardFiles(), ElementsAre(At(L"a.txt")));

    // By its verb: "delete" recycles, after the shell's confirmation.
    DialogAnswerer yes(IDYES);
    const auto remove = session->Shell().FindVerb(L"delete");
    ASSERT_TRUE(remove);
    session->Run(*remove);
    EXPECT_FALSE(Exists(At(L"a.txt")));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\a.txt"));
    EXPECT_TRUE(Exists(At(L"b.txt")));
    EXPECT_EQ(yes.Count(), 1);
}

TEST_F(ContextMenu, RightClickSelectsTheItemAndShowsTheMenuAtItsIcon) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    Show(Root());
    Select({L"a.txt"});
    const POINT b = IconCentre(L"b.txt");
    MenuDriver driver({MenuDriver::Char(L'c')});  // "&Copy"
    RightClickAt(b);
    ASSERT_TRUE(PumpUntil([&] { return !ClipboardFiles().empty(); }, 10000));
    EXPECT_TRUE(driver.Seen());
    EXPECT_EQ(driver.Where().left, b.x);
    EXPECT_EQ(driver.Where().top, b.y);
    EXPECT_THAT(list.SelectedIndices(), ElementsAre(Row(L"b.txt")));
    EXPECT_THAT(ClipboardFiles(), ElementsAre(At(L"b.txt")));
}

TEST_F(ContextMenu, NoMenuForEmptySpaceOrWithNothingSelected) {
    MakeFile(At(L"a.txt"));
    Show(Root());
    Select({L"a.txt"});
    MenuDriver driver({MenuDriver::Down(VK_ESCAPE)});
    // Empty space: the click clears the selection, and there is no background menu.
    RightClickAt(EmptySpace());
    EXPECT_TRUE(PumpUntil([&] { return list.SelectedIndices().empty(); }, 5000));
    PumpUntil([] { return false; }, 500);
    EXPECT_FALSE(driver.Seen());
    // The keys, with nothing selected.
    PressKey(View(), VK_APPS);
    PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(driver.Seen());
}

// The menu's commands as a user picks them by their letters: the default "&Open" opens as
// Enter does, "C&ut" marks the files for a move, "Create &Link" makes a shortcut beside the
// file, "&Delete" at the Desktop recycles the files of its directory.
class ContextMenuCommand : public ContextMenu {
protected:
    void PickForSelection(wchar_t letter) {
        MenuDriver driver({MenuDriver::Char(letter)});
        PressKey(View(), VK_APPS);
        EXPECT_TRUE(driver.Seen());
    }
};

TEST_F(ContextMenuCommand, OpenCarriesOutTheFilesDefaultCommand) {
    auto set = [](const wchar_t* key, const wchar_t* value) {
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, value,
                        static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    };
    set(L".bwmenuopen", L"BwMenuOpen.File");
    set(L"BwMenuOpen.File\\shell\\open\\command",
        L"C:\\windows\\system32\\cmd.exe /c copy \"%1\" \"%1.opened\"");
    MakeFile(At(L"started.bwmenuopen"));
    Show(Root());
    MenuDriver driver({MenuDriver::Char(L'o')});
    RightClickAt(IconCentre(L"started.bwmenuopen"));
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"started.bwmenuopen.opened")); }, 20000));
    EXPECT_TRUE(driver.Seen());
    EXPECT_EQ(bw::ToWide(list.Folder.GetPath()), Root());
}

TEST_F(ContextMenuCommand, CutThenPasteMovesTheFile) {
    MakeDir(At(L"to"));
    MakeFile(At(L"moved.txt"), "moved");
    Show(Root());
    Select({L"moved.txt"});
    PickForSelection(L'u');
    EXPECT_THAT(ClipboardFiles(), ElementsAre(At(L"moved.txt")));
    Show(At(L"to"));
    PressKey(View(), 'V', true);
    EXPECT_TRUE(PumpUntil([&] { return Exists(At(L"to\\moved.txt")); }, 10000));
    EXPECT_EQ(ReadText(At(L"to\\moved.txt")), L"moved");
    EXPECT_FALSE(Exists(At(L"moved.txt")));
    EXPECT_THAT(ClipboardFiles(), IsEmpty());
}

TEST_F(ContextMenuCommand, CreateLinkMakesAShortcutBesideTheFile) {
    MakeFile(At(L"linked.txt"));
    Show(Root());
    Select({L"linked.txt"});
    PickForSelection(L'l');
    EXPECT_TRUE(PumpUntil([&] { return NamesIn(Root()).size() == 2; }, 10000));
    const auto names = NamesIn(Root());
    ASSERT_EQ(names.size(), 2u);
    const std::wstring link = names[0] == L"linked.txt" ? names[1] : names[0];
    EXPECT_EQ(link.substr(link.size() - 4), L".lnk");
    EXPECT_TRUE(PumpUntil([&] { return list.ItemCount() == 2; }));
}

TEST_F(ContextMenuCommand, DeleteAtTheDesktopRecyclesItsFilesAndLeavesItsOwnItems) {
    const std::wstring desktop = DesktopDirectory();
    MakeFile(desktop + L"\\menu_desk.txt");
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    ASSERT_GE(Row(L"menu_desk.txt"), 0);
    const int shown = list.ItemCount();
    ASSERT_GE(shown, 2);
    PressKey(View(), 'A', true);
    {
        DialogAnswerer yes(IDYES);
        PickForSelection(L'd');
        EXPECT_EQ(yes.Count(), 1);
    }
    EXPECT_FALSE(Exists(desktop + L"\\menu_desk.txt"));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\menu_desk.txt"));
    EXPECT_TRUE(PumpUntil([&] { return list.ItemCount() == shown - 1; }));
}

struct MenuKey {
    const char* name;
    UINT vk;
    bool shift;
};

class ContextMenuKey : public ContextMenu, public ::testing::WithParamInterface<MenuKey> {};

TEST_P(ContextMenuKey, ShowsTheMenuAtTheFocusedOrFirstSelectedItem) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    MakeFile(At(L"c.txt"));
    Show(Root());
    Select({L"a.txt", L"c.txt"});  // the focus is on c.txt
    {
        MenuDriver driver({MenuDriver::Down(VK_ESCAPE)});
        PressKey(View(), GetParam().vk, false, GetParam().shift);
        ASSERT_TRUE(driver.Seen());
        EXPECT_EQ(driver.Where().left, IconCentre(L"c.txt").x);
        EXPECT_EQ(driver.Where().top, IconCentre(L"c.txt").y);
    }
    // The focus moved to an item that is not selected: the first selected one.
    ListView_SetItemState(View(), Row(L"b.txt"), LVIS_FOCUSED, LVIS_FOCUSED);
    {
        MenuDriver driver({MenuDriver::Down(VK_ESCAPE)});
        PressKey(View(), GetParam().vk, false, GetParam().shift);
        ASSERT_TRUE(driver.Seen());
        EXPECT_EQ(driver.Where().left, IconCentre(L"a.txt").x);
        EXPECT_EQ(driver.Where().top, IconCentre(L"a.txt").y);
    }
    EXPECT_THAT(ClipboardFiles(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ContextMenuKey,
                         ::testing::Values(MenuKey{"Apps", VK_APPS, false},
                                           MenuKey{"ShiftF10", VK_F10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bwtest
