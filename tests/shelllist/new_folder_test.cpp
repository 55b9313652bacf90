// New folder: its names, its warning box and the rename that follows.
#include <windows.h>

#include "core/new_folder.h"
#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToU16;
using bw::ToWide;

class NewFolderTest : public ShellListTest {
protected:
    static std::wstring Expected(DWORD error, const std::wstring& name) {
        return ToWide(bw::NewFolderWarningText(ToU16(bw::SystemText(HRESULT_FROM_WIN32(error))),
                                               ToU16(name)));
    }
};

TEST_F(NewFolderTest, NamesAreNewFolderThenNumberedFromTwo) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    list.CreateNewFolder(false);
    list.CreateNewFolder(false);
    list.CreateNewFolder(false);
    EXPECT_TRUE(Exists(At(L"New Folder")));
    EXPECT_TRUE(Exists(At(L"New Folder (2)")));
    EXPECT_TRUE(Exists(At(L"New Folder (3)")));
    // Each is added at the end of the list at once.
    EXPECT_THAT(Names(), ::testing::ElementsAre(L"a.txt", L"New Folder", L"New Folder (2)",
                                                L"New Folder (3)"));
    EXPECT_EQ(ListView_GetEditControl(List()), nullptr);
}

TEST_F(NewFolderTest, StartRenameOpensTheNewNameForEditing) {
    ShowRoot();
    list.CreateNewFolder(true);
    HWND edit = ListView_GetEditControl(List());
    ASSERT_NE(edit, nullptr);
    wchar_t text[100] = {};
    GetWindowTextW(edit, text, 100);
    EXPECT_STREQ(text, L"New Folder");
    EXPECT_EQ(list.SelectedIndices(), std::vector<int>{Row(L"New Folder")});
    SetWindowTextW(edit, L"Named");
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(Exists(At(L"Named")));
    EXPECT_GE(Row(L"Named"), 0);
}

TEST_F(NewFolderTest, AFailureShowsTheWarningBox) {
    // Under Wine a directory with an open handle cannot be removed, a watched one included.
    list.SetOptions(list.Options() & ~bw::ptsloDynamicRefresh);
    ShowRoot();
    RemoveTree(Root());  // the shown folder is gone: the creation fails
    ASSERT_FALSE(Exists(Root()));
    DialogAnswerer answerer(IDOK);
    list.CreateNewFolder(true);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"Warning");
    ASSERT_FALSE(seen[0].texts.empty());
    EXPECT_EQ(seen[0].texts.back(), Expected(ERROR_PATH_NOT_FOUND, L"New Folder"));
    MakeDir(Root());
}

TEST_F(NewFolderTest, AfterFiftyNamesTheBoxNamesNewFolderAndAlreadyExists) {
    for (int attempt = 1; attempt <= bw::kNewFolderAttempts; ++attempt)
        MakeDir(At(ToWide(bw::NewFolderName(attempt))));
    ShowRoot();
    DialogAnswerer answerer(IDOK);
    list.CreateNewFolder(true);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"Warning");
    ASSERT_FALSE(seen[0].texts.empty());
    EXPECT_EQ(seen[0].texts.back(), Expected(ERROR_ALREADY_EXISTS, L"New Folder"));
    EXPECT_FALSE(Exists(At(L"New Folder (51)")));
}

TEST_F(NewFolderTest, AtTheDesktopItGoesToTheDesktopDirectory) {
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    list.CreateNewFolder(false);
    const std::wstring created = DesktopDirectory() + L"\\New Folder";
    EXPECT_TRUE(Exists(created));
    EXPECT_EQ(Row(L"New Folder"), list.ItemCount() - 1);
    RemoveDirectoryW(created.c_str());
}

TEST_F(NewFolderTest, AFolderWithoutAPathCreatesInTheCurrentDirectoryAndEditsNothing) {
    list.Folder.SetSpecialFolder(CSIDL_DRIVES);
    SetCurrentDirectoryW(Root().c_str());
    list.CreateNewFolder(true);
    SetCurrentDirectoryW(L"C:\\");
    EXPECT_TRUE(Exists(At(L"New Folder")));
    EXPECT_EQ(ListView_GetEditControl(List()), nullptr);
}

}  // namespace
}  // namespace bwtest
