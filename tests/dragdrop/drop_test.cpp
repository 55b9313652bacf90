// Things dropped into the list: onto empty space they go to the shown folder (the Recycle
// Bin recycles them), onto an item to that item; the list's own items are refused on its
// own space with the left button and copied there through the menu with the right one.
#include <windows.h>
#include <commctrl.h>

#include "dragdrop_fixture.h"
#include "shelllist/drop_target.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Drop : public DragDropTest {
protected:
    void SetUp() override {
        DragDropTest::SetUp();
        source = At(L"source");
        shown = At(L"shown");
        MakeDir(source);
        MakeDir(shown);
        target = bw::MakeListDropTarget(list);
    }
    std::wstring source, shown;
    bw::ComPtr<IDropTarget> target;
};

TEST_F(Drop, OnEmptySpaceFilesLandInTheShownFolderMovedOrCopiedAsTheKeysSay) {
    MakeFile(At(L"source\\moved.txt"));
    MakeFile(At(L"source\\copied.txt"));
    Show(shown);
    // No key on one drive: a move.
    DropAt(target.Get(), FilesData(source, {L"moved.txt"}).Get(), EmptySpace(), MK_LBUTTON);
    EXPECT_THAT(NamesIn(shown), ElementsAre(L"moved.txt"));
    EXPECT_THAT(NamesIn(source), ElementsAre(L"copied.txt"));
    // Ctrl: a copy.
    EXPECT_EQ(DropAt(target.Get(), FilesData(source, {L"copied.txt"}).Get(), EmptySpace(),
                     MK_LBUTTON | MK_CONTROL),
              static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_THAT(NamesIn(shown), ElementsAre(L"copied.txt", L"moved.txt"));
    EXPECT_THAT(NamesIn(source), ElementsAre(L"copied.txt"));
}

TEST_F(Drop, OntoAFolderItemFilesGoIntoThatFolder) {
    MakeFile(At(L"source\\a.txt"));
    MakeFile(At(L"source\\b.txt"));
    MakeDir(At(L"shown\\inner"));
    MakeFile(At(L"shown\\plain.txt"));
    Show(shown);
    DropAt(target.Get(), FilesData(source, {L"a.txt"}).Get(), OnItem(L"inner"), MK_LBUTTON);
    EXPECT_THAT(NamesIn(At(L"shown\\inner")), ElementsAre(L"a.txt"));
    // A plain file takes no drop itself: the drop goes to the folder around it.
    DropAt(target.Get(), FilesData(source, {L"b.txt"}).Get(), OnItem(L"plain.txt"), MK_LBUTTON);
    EXPECT_THAT(NamesIn(shown), ElementsAre(L"b.txt", L"inner", L"plain.txt"));
    EXPECT_THAT(NamesIn(source), IsEmpty());
}

TEST_F(Drop, DuringANameEditTheNameIsCommittedAndTheDropGoesToTheFolderTheListShows) {
    MakeFile(At(L"source\\dropped.txt"));
    MakeFile(At(L"source\\second.txt"));
    MakeFile(At(L"shown\\edited.txt"));
    MakeDir(At(L"shown\\inner"));
    Show(shown);
    auto editName = [&](const wchar_t* from, const wchar_t* typed) {
        Select({from});
        SetFocus(View());
        PressKey(View(), VK_F2);
        HWND edit = ListView_GetEditControl(View());
        if (edit) SetWindowTextW(edit, typed);
        return edit;
    };
    // Onto the shown folder's space while a name is edited.
    HWND edit = editName(L"edited.txt", L"renamed.txt");
    ASSERT_NE(edit, nullptr);
    DropAt(target.Get(), FilesData(source, {L"dropped.txt"}).Get(), EmptySpace(),
           MK_LBUTTON | MK_CONTROL);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_THAT(NamesIn(shown), ElementsAre(L"dropped.txt", L"inner", L"renamed.txt"));

    // The folder changed while a name is edited: the drop goes to the folder now shown.
    edit = editName(L"renamed.txt", L"again.txt");
    ASSERT_NE(edit, nullptr);
    list.Folder.SetPath(bw::ToU16(At(L"shown\\inner")));
    DropAt(target.Get(), FilesData(source, {L"second.txt"}).Get(), EmptySpace(),
           MK_LBUTTON | MK_CONTROL);
    EXPECT_THAT(NamesIn(At(L"shown\\inner")), ElementsAre(L"second.txt"));
    EXPECT_THAT(NamesIn(shown), ElementsAre(L"again.txt", L"dropped.txt", L"inner"));
}

TEST_F(Drop, OntoAProgramItStartsWithTheFiles) {
    MakeFile(At(L"source\\given.txt"));
    const std::wstring got = At(L"shown\\got.txt");
    const std::string script = "@echo %~1>\"" + Narrow(got) + "\"\r\n";
    MakeFile(At(L"shown\\take.bat"), script.c_str());
    Show(shown);
    EXPECT_EQ(DropAt(target.Get(), FilesData(source, {L"given.txt"}).Get(), OnItem(L"take.bat"),
                     MK_LBUTTON),
              static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_TRUE(PumpUntil([&] { return Exists(got); }, 10000));
    PumpUntil([&] { return ReadText(got).find(L'\n') != std::wstring::npos; }, 5000);
    EXPECT_EQ(ReadText(got), At(L"source\\given.txt") + L"\r\n");
    EXPECT_TRUE(Exists(At(L"source\\given.txt")));
}

TEST_F(Drop, WithTheRecycleBinShownFilesAreRecycled) {
    MakeFile(At(L"source\\binned.txt"));
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    DialogAnswerer yes(IDYES);
    DropAt(target.Get(), FilesData(source, {L"binned.txt"}).Get(), EmptySpace(), MK_LBUTTON);
    EXPECT_FALSE(Exists(At(L"source\\binned.txt")));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\binned.txt"));
    EXPECT_EQ(yes.Count(), 1);
}

// Files that left their folder between the drag's start and the drop: the bin takes
// nothing, and the user is told so rather than shown a drop that seemed to work.
TEST_F(Drop, OnTheBinAFailedRecycleIsReported) {
    MakeFile(At(L"source\\kept.txt"));
    MakeFile(At(L"source\\gone.txt"));
    const auto data = FilesData(source, {L"gone.txt"});
    ASSERT_TRUE(DeleteFileW(At(L"source\\gone.txt").c_str()));
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    DialogAnswerer yes(IDYES);
    DropAt(target.Get(), data.Get(), EmptySpace(), MK_LBUTTON);
    EXPECT_EQ(RaisedErrors::Messages().size(), 1u) << "the failure reaches the error box";
    RaisedErrors::Clear();
    EXPECT_TRUE(Exists(At(L"source\\kept.txt")));
    EXPECT_FALSE(Exists(TrashFiles() + L"\\gone.txt"));
}

TEST_F(Drop, OntoTheBinOnTheDesktopFilesAreRecycled) {
    MakeFile(At(L"source\\desk.txt"));
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    const int bin = [&] {
        for (int row = 0; row < list.ItemCount(); ++row) {
            PCUITEMID_CHILD id = list.ItemId(row);
            PIDLIST_ABSOLUTE location = nullptr;
            SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &location);
            const bool same =
                id && ILIsEqual(location, reinterpret_cast<PCIDLIST_ABSOLUTE>(id));
            CoTaskMemFree(location);
            if (same) return row;
        }
        return -1;
    }();
    ASSERT_GE(bin, 0);
    DialogAnswerer yes(IDYES);
    DropAt(target.Get(), FilesData(source, {L"desk.txt"}).Get(),
           OnItem(bw::ToWide(list.ItemName(bin))), MK_LBUTTON);
    EXPECT_FALSE(Exists(At(L"source\\desk.txt")));
    EXPECT_TRUE(Exists(TrashFiles() + L"\\desk.txt"));
}

TEST_F(Drop, OwnItemsOnOwnSpaceAreRefusedWithTheLeftButtonAndCopiedWithTheRight) {
    MakeFile(At(L"shown\\mine.txt"));
    MakeDir(At(L"shown\\inner"));
    Show(shown);
    Select({L"mine.txt"});
    auto data = FilesData(shown, {L"mine.txt"});
    list.BeginDrag();  // the drag started in this list
    const POINTL space{EmptySpace().x, EmptySpace().y};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(data.Get(), MK_LBUTTON, space, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    // Over itself it is no target either; over another folder of the list it moves there.
    const POINT self = OnItem(L"mine.txt"), inner = OnItem(L"inner");
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_LBUTTON, POINTL{self.x, self.y}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_LBUTTON, POINTL{inner.x, inner.y}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    target->DragLeave();

    // The right button: the copy menu, and "Copy Here" makes a copy beside it.
    {
        MenuDriver driver({MenuDriver::Char(L'c')});
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(data.Get(), MK_RBUTTON, space, &effect);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(data.Get(), 0, space, &effect);
        EXPECT_TRUE(driver.Seen());
    }
    list.EndDrag();
    EXPECT_THAT(NamesIn(shown), ElementsAre(L"Copy of mine.txt", L"inner", L"mine.txt"));
}

TEST_F(Drop, NothingIsTakenWithDropsSwitchedOff) {
    MakeFile(At(L"source\\kept.txt"));
    Show(shown);
    list.SetOptions(list.Options() & ~bw::ptsloOleDrop);
    EXPECT_EQ(
        DropAt(target.Get(), FilesData(source, {L"kept.txt"}).Get(), EmptySpace(), MK_LBUTTON),
        static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_THAT(NamesIn(source), ElementsAre(L"kept.txt"));
    EXPECT_THAT(NamesIn(shown), IsEmpty());
}

}  // namespace
}  // namespace bwtest
