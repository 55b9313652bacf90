// Change watching and the partial refresh.
#include <windows.h>

#include <thread>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;

class RefreshTest : public ShellListTest {
protected:
    // Changes the folder from another thread, as another program would.
    template <class F>
    static void FromOutside(F change) {
        std::thread(change).join();
    }
};

TEST_F(RefreshTest, FollowsCreatedDeletedAndRenamedFiles) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    MakeFile(At(L"keep.txt"));
    ShowRoot();
    FromOutside([this] {
        MakeFile(At(L"c.txt"));
        DeleteFileW(At(L"a.txt").c_str());
        MoveFileW(At(L"b.txt").c_str(), At(L"renamed.txt").c_str());
        CreateDirectoryW(At(L"newdir").c_str(), nullptr);
    });
    EXPECT_TRUE(WaitForNames({L"keep.txt", L"c.txt", L"renamed.txt", L"newdir"}));
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

TEST_F(RefreshTest, NewItemsAreAppendedUnsortedAndSelectionFollowsItsItem) {
    MakeFile(At(L"m.txt"));
    MakeFile(At(L"x.txt"));
    MakeFile(At(L"z.txt"));
    ShowRoot();
    Select({L"z.txt"});
    FromOutside([this] {
        DeleteFileW(At(L"m.txt").c_str());
        MakeFile(At(L"a.txt"));
    });
    ASSERT_TRUE(WaitForNames({L"x.txt", L"z.txt", L"a.txt"}));
    EXPECT_THAT(Names(), ElementsAre(L"x.txt", L"z.txt", L"a.txt"));
    EXPECT_EQ(list.SelectedIndices(), std::vector<int>{1});
}

// A file written from outside gets a new identifier (its size and date are in it) but
// keeps its name: it stays one item, in its place, still selected.
TEST_F(RefreshTest, AWrittenFileStaysOneItemInItsPlace) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    MakeFile(At(L"c.txt"));
    ShowRoot();
    Select({L"b.txt"});
    FromOutside([this] {
        MakeFile(At(L"b.txt"), 5000);
        MakeFile(At(L"d.txt"));
    });
    ASSERT_TRUE(WaitForNames({L"a.txt", L"b.txt", L"c.txt", L"d.txt"}));
    EXPECT_THAT(Names(), ElementsAre(L"a.txt", L"b.txt", L"c.txt", L"d.txt"));
    EXPECT_EQ(list.SelectedIndices(), std::vector<int>{1});
}

TEST_F(RefreshTest, ARefillWaitsForADragFromTheListAndRunsWhenItEnds) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    list.BeginDrag();
    MakeFile(At(L"b.txt"));
    list.Refill();
    EXPECT_EQ(list.ItemCount(), 1);
    // Notifications meanwhile are ignored too.
    PumpUntil([] { return false; }, 600);
    EXPECT_EQ(list.ItemCount(), 1);
    list.EndDrag();
    EXPECT_EQ(list.ItemCount(), 2);
}

TEST_F(RefreshTest, TheFilterAppliesToNewItems) {
    MakeFile(At(L"a.txt"));
    ShowRoot();
    list.SetFileFilter(u"*.txt");
    FromOutside([this] {
        MakeFile(At(L"b.txt"));
        MakeFile(At(L"b.doc"));
    });
    EXPECT_TRUE(WaitForNames({L"a.txt", L"b.txt"}));
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(Row(L"b.doc"), -1);
}

TEST_F(RefreshTest, FoldersWithoutAPathAreNotWatched) {
    list.Folder.SetSpecialFolder(CSIDL_DRIVES);
    EXPECT_GE(list.ItemCount(), 1);
    list.Refresh();  // nothing to compare with the file system; the listing stays
    EXPECT_GE(list.ItemCount(), 1);
    EXPECT_TRUE(RaisedErrors::Messages().empty());
}

}  // namespace
}  // namespace bwtest
