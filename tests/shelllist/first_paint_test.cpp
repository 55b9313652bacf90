// The first paint of a list made fresh and filled with a folder of many items: in large
// icons every row has its own place, in the order of the rows, the first screen shows the
// first rows, and painting moves none of them.
#include <windows.h>

#include <commctrl.h>

#include <set>
#include <utility>
#include <vector>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

class FirstPaintTest : public ShellListTest {};

std::vector<std::pair<LONG, LONG>> Places(HWND view) {
    std::vector<std::pair<LONG, LONG>> at;
    for (int row = 0; row < ListView_GetItemCount(view); ++row) {
        POINT origin{};
        ListView_GetItemPosition(view, row, &origin);
        at.emplace_back(origin.y, origin.x);
    }
    return at;
}

TEST_F(FirstPaintTest, InIconsAFreshListPlacesEveryRowInOrderBeforeAndAfterItsFirstPaint) {
    constexpr int kFiles = 600;
    for (int i = 0; i < kFiles; ++i) MakeFile(At(L"f" + std::to_wstring(10000 + i) + L".txt"));
    // A list of its own, whose first fill (at its first paint) is this folder.
    bw::TPTShellList fresh;
    fresh.SetViewStyle(bw::vsIcon);
    fresh.SetIconAutoArrange(true);
    fresh.Folder.SetPath(bw::ToU16(Root()));
    HWND other =
        MakeHostWindow(L"First paint", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 188, 185, 680, 500);
    ASSERT_TRUE(other);
    ASSERT_TRUE(ShowListIn(other, fresh, 52, 58, 612, 369));
    HWND view = fresh.ListViewHandle();
    ASSERT_EQ(fresh.ItemCount(), kFiles);
    const auto placed = Places(view);
    // Painted to the end.
    ASSERT_TRUE(PumpUntil([&] { return !GetUpdateRect(view, nullptr, FALSE); }));
    UpdateWindow(other);
    const auto painted = Places(view);
    EXPECT_EQ(painted, placed);
    EXPECT_EQ(std::set(painted.begin(), painted.end()).size(), painted.size());
    // Row by row, left to right: the order of the rows.
    for (std::size_t row = 1; row < painted.size(); ++row)
        ASSERT_LT(painted[row - 1], painted[row]) << "row " << row;
    // The first screen holds the first rows.
    POINT origin{};
    ListView_GetOrigin(view, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    RECT client{}, first{};
    GetClientRect(view, &client);
    ListView_GetItemRect(view, 0, &first, LVIR_BOUNDS);
    EXPECT_GE(first.left, 0);
    EXPECT_GE(first.top, 0);
    EXPECT_LE(first.bottom, client.bottom);
    EXPECT_EQ(fresh.ItemName(0), u"f10000.txt");
    EXPECT_EQ(fresh.FocusedIndex(), 0);
    DestroyWindow(other);
}

}  // namespace
}  // namespace bwtest
