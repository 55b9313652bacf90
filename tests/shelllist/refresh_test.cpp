// Change watching and the partial refresh.
#include <windows.h>

#include <cwchar>
#include <functional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "shell_list_fixture.h"
#include "shelllist/change_watcher.h"
#include "shelllist/shell_text.h"
#include "winmain/process_threads.h"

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
    // Each row's place in the list, in row order.
    std::vector<std::pair<LONG, LONG>> RowPlaces() const {
        std::vector<std::pair<LONG, LONG>> at;
        for (int row = 0; row < list.ItemCount(); ++row) {
            POINT origin{};
            ListView_GetItemPosition(List(), row, &origin);
            at.emplace_back(origin.x, origin.y);
        }
        return at;
    }
};

// The change as the watcher's message tells it, without the watcher: what the list does
// with a notification, apart from when the shell sends one.
TEST_F(RefreshTest, ANoticedChangeRefreshesOnceItsPauseHasPassed) {
    list.SetOptions(list.Options() & ~bw::ptsloDynamicRefresh);
    MakeFile(At(L"a.txt"));
    ShowRoot();
    MakeFile(At(L"b.txt"));
    EXPECT_FALSE(list.RefreshPending());
    list.NoticeChange();
    EXPECT_TRUE(list.RefreshPending());
    EXPECT_TRUE(WaitForNames({L"a.txt", L"b.txt"}, 5000));
    EXPECT_FALSE(list.RefreshPending());
}

TEST_F(RefreshTest, ANoticedChangeIsIgnoredDuringADragAndOnceAfterTheListsOwnChange) {
    list.SetOptions(list.Options() & ~bw::ptsloDynamicRefresh);
    ShowRoot();
    list.BeginDrag();
    list.NoticeChange();
    EXPECT_FALSE(list.RefreshPending()) << "during a drag from the list";
    list.EndDrag();
    list.IgnoreNextNotification();
    list.NoticeChange();
    EXPECT_FALSE(list.RefreshPending()) << "the list's own change";
    list.NoticeChange();
    EXPECT_TRUE(list.RefreshPending()) << "the next one is heard";
}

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

// In large icons every row stands in a place of its own after a refresh, whether the
// folder lost items, kept its count or grew: rows are placed as a fresh fill places them.
TEST_F(RefreshTest, InIconsEveryRowHasItsOwnPlaceAfterARefresh) {
    for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt", L"d.txt", L"e.txt", L"f.txt"})
        MakeFile(At(name));
    list.SetViewStyle(bw::vsIcon);
    ShowRoot();
    const auto arranged = RowPlaces();
    ASSERT_EQ(std::set(arranged.begin(), arranged.end()).size(), arranged.size());
    const auto firstPlaces = [&](std::size_t n) {
        return std::vector(arranged.begin(), arranged.begin() + static_cast<long>(n));
    };
    FromOutside([this] { DeleteFileW(At(L"b.txt").c_str()); });  // fewer
    ASSERT_TRUE(WaitForNames({L"a.txt", L"c.txt", L"d.txt", L"e.txt", L"f.txt"}));
    EXPECT_EQ(RowPlaces(), firstPlaces(5));
    FromOutside([this] {  // as many
        DeleteFileW(At(L"c.txt").c_str());
        MakeFile(At(L"g.txt"));
    });
    ASSERT_TRUE(WaitForNames({L"a.txt", L"d.txt", L"e.txt", L"f.txt", L"g.txt"}));
    EXPECT_EQ(RowPlaces(), firstPlaces(5));
    FromOutside([this] {  // more
        DeleteFileW(At(L"d.txt").c_str());
        MakeFile(At(L"h.txt"));
        MakeFile(At(L"i.txt"));
        MakeFile(At(L"j.txt"));
    });
    ASSERT_TRUE(
        WaitForNames({L"a.txt", L"e.txt", L"f.txt", L"g.txt", L"h.txt", L"i.txt", L"j.txt"}));
    const auto grown = RowPlaces();
    EXPECT_EQ(std::vector(grown.begin(), grown.begin() + 6), firstPlaces(6));
    EXPECT_EQ(std::set(grown.begin(), grown.end()).size(), grown.size());
}

// A fill of more large icons than the list shows places them as every later arrangement
// does, in the width the vertical scroll bar leaves: a refresh moves none, there is no
// horizontal bar, and the last row can be scrolled to.
TEST_F(RefreshTest, IconsFilledPastTheScreenStandWhereARefreshPutsThem) {
    list.SetOptions(list.Options() & ~bw::ptsloDynamicRefresh);
    for (int i = 0; i < 200; ++i) MakeFile(At(L"f" + std::to_wstring(1000 + i) + L".txt"));
    list.SetViewStyle(bw::vsIcon);
    ShowRoot();
    ASSERT_EQ(list.ItemCount(), 200);
    const auto filled = RowPlaces();
    list.Refresh();
    EXPECT_EQ(RowPlaces(), filled);
    const auto style = GetWindowLongW(List(), GWL_STYLE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    ListView_EnsureVisible(List(), 199, FALSE);
    RECT client{}, last{};
    GetClientRect(List(), &client);
    ListView_GetItemRect(List(), 199, &last, LVIR_ICON);
    EXPECT_GE(last.top, client.top);
    EXPECT_LE(last.bottom, client.bottom);
}

// A refresh repaints only the rows on screen that changed, in the views whose rows follow
// their order on screen: rows appended or removed beyond the screen leave the screen as it
// is, a row appended or removed on screen repaints its own place alone.
TEST_F(RefreshTest, OnlyTheRowsOnScreenThatChangedAreRepainted) {
    list.SetOptions(list.Options() & ~bw::ptsloDynamicRefresh);
    auto name = [](int i) {
        wchar_t text[16];
        swprintf(text, 16, L"f%03d.txt", i);
        return std::wstring(text);
    };
    for (int i = 0; i < 200; ++i) MakeFile(At(name(i)));
    const std::wstring first = At(name(0)), last = At(name(199)), added = At(L"zz.txt");
    // What the update region must be after the change: nothing, within the place of the
    // row appended, of the first row or of the place the last row had, or over all the
    // rows on screen.
    enum class Repaint { Nothing, AppendedRow, FirstRow, LastRowsPlace, All };
    struct Step {
        const char* what;
        bw::TViewStyle view;
        bool atTheEnd;  // the list scrolled to its end
        std::function<void()> change, undo;
        Repaint repaint;
    };
    const Step steps[] = {
        {"a row appended beyond the screen", bw::vsIcon, false, [&] { MakeFile(added); },
         [&] { DeleteFileW(added.c_str()); }, Repaint::Nothing},
        {"the last row removed, beyond the screen", bw::vsIcon, false,
         [&] { DeleteFileW(last.c_str()); }, [&] { MakeFile(last); }, Repaint::Nothing},
        {"a row appended beyond the screen of a list", bw::vsList, false, [&] { MakeFile(added); },
         [&] { DeleteFileW(added.c_str()); }, Repaint::Nothing},
        {"small icons, the last row removed", bw::vsSmallIcon, false,
         [&] { DeleteFileW(last.c_str()); }, [&] { MakeFile(last); }, Repaint::Nothing},
        {"a row appended on screen", bw::vsIcon, true, [&] { MakeFile(added); },
         [&] { DeleteFileW(added.c_str()); }, Repaint::AppendedRow},
        {"the last row removed on screen", bw::vsIcon, true, [&] { DeleteFileW(last.c_str()); },
         [&] { MakeFile(last); }, Repaint::LastRowsPlace},
        {"small icons, the last row removed on screen", bw::vsSmallIcon, true,
         [&] { DeleteFileW(last.c_str()); }, [&] { MakeFile(last); }, Repaint::LastRowsPlace},
        {"the first row removed, the others moving up", bw::vsIcon, false,
         [&] { DeleteFileW(first.c_str()); }, [&] { MakeFile(first); }, Repaint::All},
        {"the first row hidden: it stays, dimmed", bw::vsIcon, false,
         [&] { SetFileAttributesW(first.c_str(), FILE_ATTRIBUTE_HIDDEN); },
         [&] { SetFileAttributesW(first.c_str(), FILE_ATTRIBUTE_NORMAL); }, Repaint::FirstRow},
        {"details, a row appended beyond the screen", bw::vsReport, false, [&] { MakeFile(added); },
         [&] { DeleteFileW(added.c_str()); }, Repaint::All},
    };
    auto place = [&](int row) {
        RECT r{};
        ListView_GetItemRect(List(), row, &r, LVIR_BOUNDS);
        return r;
    };
    auto within = [](const RECT& inner, const RECT& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        list.SetViewStyle(step.view);
        ShowRoot();
        list.Refill();
        ASSERT_EQ(list.ItemCount(), 200);
        if (step.atTheEnd) {
            ListView_SetItemState(List(), 199, LVIS_FOCUSED, LVIS_FOCUSED);
            ListView_Scroll(List(), 0, 100000);
        }
        UpdateWindow(List());
        ASSERT_FALSE(GetUpdateRect(List(), nullptr, FALSE));
        const RECT lastPlace = place(199);
        step.change();
        list.Refresh();
        EXPECT_NE(list.ItemCount(), 0);
        RECT update{}, client{};
        const bool any = GetUpdateRect(List(), &update, FALSE) != FALSE;
        GetClientRect(List(), &client);
        switch (step.repaint) {
            case Repaint::Nothing:
                EXPECT_FALSE(any);
                break;
            case Repaint::AppendedRow:
                EXPECT_TRUE(any);
                EXPECT_TRUE(within(update, place(200)));
                break;
            case Repaint::FirstRow:
                EXPECT_TRUE(any);
                EXPECT_TRUE(within(update, place(0)));
                break;
            case Repaint::LastRowsPlace:
                EXPECT_TRUE(any);
                EXPECT_TRUE(within(update, lastPlace));
                break;
            case Repaint::All:
                EXPECT_TRUE(any);
                EXPECT_GE((update.bottom - update.top) * 2, client.bottom - client.top);
                break;
        }
        UpdateWindow(List());
        step.undo();
    }
}

// A refresh does not scroll the list: in every view it stays where the user scrolled it,
// away from the focused row.
TEST_F(RefreshTest, ARefreshLeavesTheListScrolledWhereItWas) {
    list.SetOptions(list.Options() & ~bw::ptsloDynamicRefresh);
    for (int i = 0; i < 300; ++i) MakeFile(At(L"f" + std::to_wstring(1000 + i) + L".txt"));
    const std::wstring added = At(L"a.txt"), middle = At(L"f1150.txt");
    auto scrolled = [&] {
        return std::pair(GetScrollPos(List(), SB_HORZ), GetScrollPos(List(), SB_VERT));
    };
    for (auto view : {bw::vsIcon, bw::vsSmallIcon, bw::vsList, bw::vsReport}) {
        SCOPED_TRACE(static_cast<int>(view));
        list.SetViewStyle(view);
        ShowRoot();
        list.Refill();
        ASSERT_EQ(list.FocusedIndex(), 0);
        // Halfway down (or across a list), the focused first row out of sight.
        if (view == bw::vsList)
            ListView_Scroll(List(), 5, 0);
        else if (view == bw::vsReport)
            ListView_Scroll(List(), 0, 2000);
        else
            ListView_Scroll(List(), 0, 1500);
        const auto where = scrolled();
        ASSERT_NE(where, std::pair(0, 0));
        MakeFile(added);  // appended
        list.Refresh();
        EXPECT_EQ(scrolled(), where) << "after a row appended";
        DeleteFileW(middle.c_str());  // the rows after it move up
        list.Refresh();
        EXPECT_EQ(scrolled(), where) << "after a row removed";
        MakeFile(middle);
        DeleteFileW(added.c_str());
    }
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

// A new folder's fill does not wait for the old watch's thread: that thread ends on its
// own, and what it may still post about the old folder is told apart from the new watch.
TEST_F(RefreshTest, AWatchStoppedEndsOnItsOwnAndWhatItStillPostsIsStale) {
    constexpr UINT kChanged = WM_APP + 77;
    CreateDirectoryW(At(L"old").c_str(), nullptr);
    CreateDirectoryW(At(L"new").c_str(), nullptr);
    // The thread a watch starts: the one that was not there before.
    auto started = [&](auto&& watch) {
        const std::set<DWORD> before = ThreadIds();
        watch();
        DWORD id = 0;
        for (DWORD thread : ThreadIds())
            if (!before.count(thread)) id = thread;
        return id;
    };
    bw::ChangeWatcher watcher;
    WPARAM old = 0, current = 0;
    const DWORD oldThread = started([&] { old = watcher.Watch(At(L"old"), host, kChanged); });
    ASSERT_NE(oldThread, 0u);
    const DWORD newThread = started([&] { current = watcher.Watch(At(L"new"), host, kChanged); });
    EXPECT_NE(current, old);
    EXPECT_TRUE(ThreadEnds(oldThread)) << "the old folder's watch ends";
    MakeFile(At(L"old\\a.txt"));
    MakeFile(At(L"new\\b.txt"));
    // Read straight from the queue: a pump would hand the messages to the window.
    bool heard = false;
    for (const DWORD start = GetTickCount(); !heard && GetTickCount() - start < 10000;) {
        MSG message{};
        while (PeekMessageW(&message, host, kChanged, kChanged, PM_REMOVE))
            heard = heard || message.wParam == current;
        if (!heard) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
    }
    ASSERT_TRUE(heard) << "the new folder's change is heard";
    watcher.Stop();
    EXPECT_NE(watcher.Generation(), current) << "a message of the stopped watch is stale";
    EXPECT_TRUE(ThreadEnds(newThread)) << "the stopped watch ends";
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
