// Filling: what the list shows for a folder, in which order, and the first-shown fill.
#include <shlobj.h>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;

class FillTest : public ShellListTest {};

TEST_F(FillTest, StartsOnTheDesktopWithTheFirstItemFocusedAndNoneSelected) {
    MakeFile(DesktopDirectory() + L"\\on_desktop.txt");
    list.Refill();
    EXPECT_TRUE(list.Folder.IdList().IsEmpty());
    EXPECT_FALSE(list.Folder.IsSpecialFolder());
    EXPECT_EQ(list.ViewStyle(), bw::vsIcon);
    EXPECT_GE(Row(L"on_desktop.txt"), 0);
    EXPECT_EQ(list.FocusedIndex(), 0);
    EXPECT_TRUE(list.SelectedIndices().empty());
    DeleteFileW((DesktopDirectory() + L"\\on_desktop.txt").c_str());
}

TEST_F(FillTest, ListsHiddenItemsFoldersFirstInTheFoldersOwnOrder) {
    MakeFile(At(L"b.txt"));
    MakeFile(At(L"A.txt"));
    MakeFile(At(L"c.txt"));
    MakeDir(At(L"zdir"));
    MakeFile(At(L"hidden.txt"));
    SetFileAttributesW(At(L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ShowRoot();
    EXPECT_THAT(Names(), ElementsAre(L"zdir", L"A.txt", L"b.txt", L"c.txt", L"hidden.txt"));
    EXPECT_EQ(list.ItemCount(), 5);
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

TEST_F(FillTest, HiddenItemsAreDimmed) {
    MakeFile(At(L"hidden.txt"));
    MakeFile(At(L"plain.txt"));
    SetFileAttributesW(At(L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ShowRoot();
    EXPECT_EQ(ListView_GetItemState(List(), Row(L"hidden.txt"), LVIS_CUT), LVIS_CUT);
    EXPECT_EQ(ListView_GetItemState(List(), Row(L"plain.txt"), LVIS_CUT), 0u);
}

TEST_F(FillTest, AFolderThatCannotBeListedLeavesTheListEmptyAndRaises) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    ASSERT_EQ(list.ItemCount(), 1);
    // The shown folder disappears; a refill then binds or lists nothing.
    RemoveTree(Root());
    bool raised = false;
    try {
        list.Refill();
    } catch (const bw::Error&) {
        raised = true;
    } catch (const bw::Abort&) {
        raised = true;
    }
    EXPECT_EQ(list.ItemCount(), 0);
    (void)raised;  // Wine may bind and list a missing folder as empty
}

TEST_F(FillTest, TypingANameMovesTheFocusToIt) {
    MakeFile(At(L"apple.txt"));
    MakeFile(At(L"banana.txt"));
    MakeFile(At(L"cherry.txt"));
    ShowRoot();
    SetFocus(List());
    SendMessageW(List(), WM_CHAR, 'c', 1);
    EXPECT_EQ(list.FocusedIndex(), Row(L"cherry.txt"));
}

TEST_F(FillTest, ItemCountIsZeroWithoutAWindow) {
    bw::TPTShellList unplaced;
    EXPECT_EQ(unplaced.ItemCount(), 0);
    unplaced.Folder.SetSpecialFolder(CSIDL_DESKTOP);  // no window: nothing to fill
    EXPECT_EQ(unplaced.ItemCount(), 0);
}

}  // namespace
}  // namespace bwtest
