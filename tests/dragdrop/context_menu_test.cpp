// The list's context menu: the shell's verbs for the selection, run by verb or by the
// command the user picks; shown for a right-click on an item, the Apps key and Shift+F10
// at the icon of the focused (or first selected) item, and never for empty space.
#include "shelllist/context_menu.h"

#include <windows.h>
#include <commctrl.h>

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
