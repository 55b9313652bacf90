// The folder state: special folders, paths, the Desktop and going up.
#include <windows.h>

#include <shlobj.h>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToU16;
using bw::ToWide;

class FolderTest : public ShellListTest {
protected:
    int RowOfSpecialFolder(int csidl) const {
        auto special = bw::SpecialFolderIdList(csidl);
        for (int i = 0; special && i < list.ItemCount(); ++i) {
            auto full = bw::IdListAppend(list.Folder.IdList().Get(), list.ItemId(i));
            if (bw::SameIdList(full.Get(), special->Get())) return i;
        }
        return -1;
    }
};

TEST_F(FolderTest, SettingTheSameSpecialFolderAgainDoesNotRefill) {
    MakeFile(At(L"recycled_once.txt"));
    Recycle({At(L"recycled_once.txt")});
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    EXPECT_TRUE(list.Folder.IsSpecialFolder());
    const int listed = list.ItemCount();
    ASSERT_GE(listed, 1);

    // The item leaves the bin behind the list's back (the bin is not watched).
    const std::wstring trash = TrashFiles();
    ASSERT_TRUE(Exists(trash + L"\\recycled_once.txt"));
    RemoveTree(trash + L"\\recycled_once.txt");
    DeleteFileW((trash + L"\\..\\info\\recycled_once.txt.trashinfo").c_str());

    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    EXPECT_EQ(list.ItemCount(), listed);
    list.Refill();
    EXPECT_EQ(list.ItemCount(), listed - 1);
}

TEST_F(FolderTest, TheBinOpenedFromTheDesktopIsNotTheSpecialFolder) {
    MakeFile(At(L"in_bin.txt"));
    Recycle({At(L"in_bin.txt")});
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    const int bin = RowOfSpecialFolder(CSIDL_BITBUCKET);
    ASSERT_GE(bin, 0);
    Select({ToWide(list.ItemName(bin))});
    list.OpenSelection();
    EXPECT_FALSE(list.Folder.IsSpecialFolder());
    const int listed = list.ItemCount();
    ASSERT_GE(listed, 1);

    MakeFile(At(L"in_bin_too.txt"));
    Recycle({At(L"in_bin_too.txt")});
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);  // set by its list before: a change
    EXPECT_EQ(list.ItemCount(), listed + 1);
}

TEST_F(FolderTest, AnUnknownSpecialFolderShowsTheDesktop) {
    ShowRoot();
    list.Folder.SetSpecialFolder(0x7E);  // no CSIDL of that number
    EXPECT_TRUE(list.Folder.IdList().IsEmpty());
    EXPECT_EQ(ToWide(list.Folder.GetPath()), DesktopDirectory());
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

TEST_F(FolderTest, APathThatDoesNotParseShowsTheDesktop) {
    ShowRoot();
    list.Folder.SetPath(u"C:\\no such folder\\at all");
    EXPECT_TRUE(list.Folder.IdList().IsEmpty());
    EXPECT_EQ(ToWide(list.Folder.GetPath()), DesktopDirectory());
}

TEST_F(FolderTest, ThePathShownChangesNothingUnlessSetAsASpecialFolder) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    ASSERT_EQ(list.ItemCount(), 1);
    MakeFile(At(L"b.txt"));
    list.Folder.SetPath(ToU16(Root()));  // the same folder: no refill
    EXPECT_EQ(list.ItemCount(), 1);

    const std::wstring desktop = DesktopDirectory();
    list.Folder.SetSpecialFolder(CSIDL_DESKTOPDIRECTORY);
    const int listed = list.ItemCount();
    MakeFile(desktop + L"\\appears.txt");
    list.Folder.SetPath(ToU16(desktop));  // shown as a special folder: a change
    EXPECT_FALSE(list.Folder.IsSpecialFolder());
    EXPECT_EQ(list.ItemCount(), listed + 1);
    DeleteFileW((desktop + L"\\appears.txt").c_str());
}

TEST_F(FolderTest, GetPathGivesTheDesktopDirectoryAtTheDesktopAndNothingForTheBin) {
    EXPECT_EQ(ToWide(list.Folder.GetPath()), DesktopDirectory());
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    EXPECT_EQ(list.Folder.GetPath(), u"");
    list.Folder.SetSpecialFolder(CSIDL_DRIVES);
    EXPECT_EQ(list.Folder.GetPath(), u"");
    ShowRoot();
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
}

TEST_F(FolderTest, GoUpDropsLevelsAndStaysAtTheDesktop) {
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    const int atDesktop = list.ItemCount();
    list.GoUp(1);
    EXPECT_TRUE(list.Folder.IdList().IsEmpty());
    EXPECT_TRUE(list.Folder.IsSpecialFolder());  // nothing happened at all
    EXPECT_EQ(list.ItemCount(), atDesktop);

    list.Folder.SetSpecialFolder(CSIDL_DRIVES);  // a one-level folder
    list.GoUp(1);
    EXPECT_TRUE(list.Folder.IdList().IsEmpty());
    EXPECT_FALSE(list.Folder.IsSpecialFolder());

    MakeDir(At(L"sub"));
    list.Folder.SetPath(ToU16(At(L"sub")));
    list.GoUp(1);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
    EXPECT_GE(Row(L"sub"), 0);
}

TEST_F(FolderTest, BackspaceGoesUpAndF5Refills) {
    MakeDir(At(L"sub"));
    list.Folder.SetPath(ToU16(At(L"sub")));
    MakeFile(At(L"sub\\late.txt"));
    PressKey(List(), VK_F5);
    EXPECT_GE(Row(L"late.txt"), 0);
    PressKey(List(), VK_BACK);
    EXPECT_EQ(ToWide(list.Folder.GetPath()), Root());
}

}  // namespace
}  // namespace bwtest
