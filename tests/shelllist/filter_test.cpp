// The file filter: the file system's own search in the shown directory.
#include <windows.h>

#include <shlobj.h>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using bw::ToU16;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

class FilterTest : public ShellListTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        MakeFile(At(L"a.txt"));
        MakeFile(At(L"B.TXT"));
        MakeFile(At(L"c.doc"));
        MakeFile(At(L"noext"));
        MakeFile(At(L"longname.html"));
        MakeDir(At(L"sub"));
        ShowRoot();
    }
};

TEST_F(FilterTest, ListsMatchingFilesWithoutRegardToCaseAndEveryFolder) {
    list.SetFileFilter(u"*.txt");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub", L"a.txt", L"B.TXT"));
    list.SetFileFilter(u"*.TXT");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub", L"a.txt", L"B.TXT"));
    list.SetFileFilter(u"*.zzz");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub"));
    list.SetFileFilter(u"*.txt;;*.doc;");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub", L"a.txt", L"B.TXT", L"c.doc"));
}

TEST_F(FilterTest, AShortNameMatchListsTheFile) {
    // The file system matches masks against generated 8.3 names too.
    list.SetFileFilter(u"*.HTM");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub", L"longname.html"));
}

TEST_F(FilterTest, StarAndStarDotStarListEverythingWithoutASearch) {
    const std::vector<std::wstring> all{L"sub",   L"a.txt", L"B.TXT",
                                        L"c.doc", L"noext", L"longname.html"};
    for (const char16_t* text : {u"*", u"*.*"}) {
        list.SetFileFilter(text);
        EXPECT_THAT(Names(), UnorderedElementsAreArray(all));
    }
}

TEST_F(FilterTest, AMaskOutsideTheShownDirectoryMatchesNothing) {
    // The same name beside the shown folder and below it: a mask that reached either
    // would list the shown folder's twin.txt.
    MakeFile(At(L"twin.txt"));
    MakeFile(Root() + L"\\..\\twin.txt");
    MakeFile(At(L"sub\\twin.txt"));
    SetCurrentDirectoryW(At(L"sub").c_str());
    for (const char16_t* mask : {u"..\\*.txt", u"sub\\*.txt", u"sub/*.txt", u"C:*.txt",
                                 u"\\bwtest\\*.txt", u"..", u"...", u". ."}) {
        list.SetFileFilter(mask);
        EXPECT_THAT(Names(), UnorderedElementsAre(L"sub")) << std::u16string(mask).size();
    }
    SetCurrentDirectoryW(L"C:\\");
    DeleteFileW((Root() + L"\\..\\twin.txt").c_str());
    // A safe mask beside an unsafe one still works.
    list.SetFileFilter(u"..\\*.txt;twin.*");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub", L"twin.txt"));
}

TEST_F(FilterTest, AnEmptyTextRemovesTheFilterWithoutRefilling) {
    list.SetFileFilter(u"*.doc");
    ASSERT_EQ(list.ItemCount(), 2);
    list.SetFileFilter(u"");
    EXPECT_EQ(list.ItemCount(), 2);
    list.Refill();
    EXPECT_EQ(list.ItemCount(), 6);
}

TEST_F(FilterTest, TheSameTextRefillsAndTheFilterStaysAcrossFolders) {
    list.SetFileFilter(u"*.doc");
    MakeFile(At(L"d.doc"));
    list.SetFileFilter(u"*.doc");
    EXPECT_THAT(Names(), UnorderedElementsAre(L"sub", L"c.doc", L"d.doc"));

    MakeFile(At(L"sub\\inner.doc"));
    MakeFile(At(L"sub\\inner.txt"));
    list.Folder.SetPath(ToU16(At(L"sub")));
    EXPECT_THAT(Names(), UnorderedElementsAre(L"inner.doc"));
}

TEST_F(FilterTest, AFolderWithoutAPathListsEverything) {
    MakeFile(At(L"binned.txt"));
    Recycle({At(L"binned.txt")});
    list.SetFileFilter(u"*.zzz");
    list.Folder.SetSpecialFolder(CSIDL_BITBUCKET);
    EXPECT_GE(Row(L"binned.txt"), 0);
}

}  // namespace
}  // namespace bwtest
