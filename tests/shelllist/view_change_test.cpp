// A view style change or a new order on a list of many rows, as the user sees it: every
// row where a list made in that style places it, the selection and the focus kept with
// the focused row on show, and the window left as a full repaint draws it (its frame and
// scroll bars, the header and the rows).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"
#include "winmain/window_pixels.h"

namespace bwtest {
namespace {

constexpr int kFiles = 300;

std::wstring FileName(int i) { return L"f" + std::to_wstring(10000 + i) + L".txt"; }

// Each row's place against the first row's: the same whatever the list is scrolled to.
std::vector<std::pair<LONG, LONG>> Places(HWND view) {
    std::vector<std::pair<LONG, LONG>> at;
    RECT first{};
    ListView_GetItemRect(view, 0, &first, LVIR_BOUNDS);
    for (int row = 0; row < ListView_GetItemCount(view); ++row) {
        RECT bounds{};
        ListView_GetItemRect(view, row, &bounds, LVIR_BOUNDS);
        at.emplace_back(bounds.left - first.left, bounds.top - first.top);
    }
    return at;
}

bool Painted(HWND view) {
    HWND header = ListView_GetHeader(view);
    return !GetUpdateRect(view, nullptr, FALSE) &&
           !(header && GetUpdateRect(header, nullptr, FALSE));
}

class ViewChangeTest : public ShellListTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        for (int i = 0; i < kFiles; ++i) MakeFile(At(FileName(i)));
        ShowRoot();
        ASSERT_EQ(list.ItemCount(), kFiles);
    }

    // After a change: the change's paint leaves what a repaint of everything draws.
    void ExpectFullyRepainted(const char* what) {
        HWND view = List();
        ASSERT_TRUE(PumpUntil([&] { return Painted(view); })) << what;
        const auto shown = WindowPixels(view);
        RedrawWindow(view, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ASSERT_TRUE(PumpUntil([&] { return Painted(view); })) << what;
        EXPECT_TRUE(WindowPixels(view) == shown)
            << what << ": the screen differs from a full repaint";
    }

    void ExpectSelectionKept(const std::vector<std::wstring>& selected, const std::wstring& focus,
                             const char* what) {
        std::vector<int> rows;
        for (const auto& name : selected) rows.push_back(Row(name));
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(list.SelectedIndices(), rows) << what;
        ASSERT_EQ(list.FocusedIndex(), Row(focus)) << what;
        // The focused row is on show, below the header.
        HWND view = List();
        RECT client{}, row{};
        GetClientRect(view, &client);
        if (HWND header = ListView_GetHeader(view); header && IsWindowVisible(header)) {
            RECT band{};
            GetWindowRect(header, &band);
            MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&band), 2);
            client.top = band.bottom;
        }
        ListView_GetItemRect(view, list.FocusedIndex(), &row, LVIR_BOUNDS);
        RECT shown{};
        EXPECT_TRUE(IntersectRect(&shown, &client, &row)) << what << ": the focused row is hidden";
    }

    // The places a list made fresh in `style`, as large as this one, gives the rows.
    std::vector<std::pair<LONG, LONG>> FreshPlaces(bw::TViewStyle style) {
        RECT at{};
        GetWindowRect(list.Handle(), &at);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&at), 2);
        RECT hostRect{};
        GetWindowRect(host, &hostRect);
        bw::TPTShellList fresh;
        fresh.SetViewStyle(style);
        fresh.SetIconAutoArrange(true);
        fresh.Folder.SetPath(bw::ToU16(Root()));
        HWND other = MakeHostWindow(L"Fresh list", GetWindowLongW(host, GWL_STYLE), hostRect.left,
                                    hostRect.top, hostRect.right - hostRect.left,
                                    hostRect.bottom - hostRect.top);
        std::vector<std::pair<LONG, LONG>> places;
        if (other &&
            ShowListIn(other, fresh, at.left, at.top, at.right - at.left, at.bottom - at.top))
            places = Places(fresh.ListViewHandle());
        if (other) DestroyWindow(other);
        return places;
    }
};

TEST_F(ViewChangeTest, EachStyleChangeKeepsTheRowsPlacesSelectionAndFocusAndPaintsItAll) {
    const std::vector<std::wstring> selected = {FileName(3), FileName(250)};
    list.SetViewStyle(bw::vsIcon);
    list.SetIconAutoArrange(true);
    Select(selected);  // the last one focused
    const struct {
        bw::TViewStyle style;
        const char* what;
    } changes[] = {
        {bw::vsReport, "icons to details"},          {bw::vsIcon, "details to icons"},
        {bw::vsSmallIcon, "icons to small icons"},   {bw::vsList, "small icons to list"},
        {bw::vsReport, "list to details"},           {bw::vsList, "details to list"},
        {bw::vsSmallIcon, "list to small icons"},    {bw::vsReport, "small icons to details"},
        {bw::vsSmallIcon, "details to small icons"}, {bw::vsIcon, "small icons to icons"},
    };
    for (const auto& change : changes) {
        list.SetViewStyle(change.style);
        ExpectSelectionKept(selected, FileName(250), change.what);
        ExpectFullyRepainted(change.what);
        EXPECT_EQ(Places(List()), FreshPlaces(change.style)) << change.what;
    }
}

TEST_F(ViewChangeTest, ASortKeepsSelectionAndFocusOnShowAndPaintsItAll) {
    list.SetViewStyle(bw::vsReport);
    const std::vector<std::wstring> selected = {FileName(7), FileName(20)};
    Select(selected);
    ClickHeader(0);  // names descending: the focused row moves far down
    ExpectSelectionKept(selected, FileName(20), "reversed");
    ExpectFullyRepainted("reversed");
    ClickHeader(0);
    ExpectSelectionKept(selected, FileName(20), "back");
    ExpectFullyRepainted("back");
}

// The frame's paint (a themed border, about 2 ms under Wine) is left out when a change of
// rows leaves the scroll bars as they were, and what is shown is still what a full repaint
// draws; a sort that scrolls to the focused row paints its new bars.
HWND g_counted = nullptr;
int g_frames = 0;
LRESULT CALLBACK CountFrames(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == g_counted && call->message == WM_NCPAINT) ++g_frames;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ViewChangeTest, ASortThatKeepsTheScrollBarsPaintsTheRowsAlone) {
    list.SetViewStyle(bw::vsReport);
    HWND view = List();
    ASSERT_TRUE(PumpUntil([&] { return Painted(view); }));
    Select({FileName(0)});
    ASSERT_TRUE(PumpUntil([&] { return Painted(view); }));
    g_counted = view;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountFrames, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    g_frames = 0;
    ClickHeader(1);  // by size: every file is empty, so the rows and the bars stay
    ASSERT_TRUE(PumpUntil([&] { return Painted(view); }));
    const int keptBars = g_frames;
    ClickHeader(0);  // names again, as they were
    ASSERT_TRUE(PumpUntil([&] { return Painted(view); }));
    g_frames = 0;
    ClickHeader(0);  // names descending: the focused row moves far down, and the bar with it
    ASSERT_TRUE(PumpUntil([&] { return Painted(view); }));
    const int newBars = g_frames;
    UnhookWindowsHookEx(hook);
    g_counted = nullptr;
    EXPECT_EQ(keptBars, 0);
    EXPECT_GE(newBars, 1);
    ExpectFullyRepainted("bars kept, then moved");
}

// A sort keeps selections of every size: the list starts from none or all selected,
// whichever is nearer, and leaves rows that are already as they should be.
TEST_F(ViewChangeTest, ASortKeepsSelectionsOfEverySize) {
    list.SetViewStyle(bw::vsReport);
    const struct {
        int first, last;  // the files selected, FileName(first) to FileName(last - 1)
        const char* what;
    } cases[] = {
        {0, 1, "one"},
        {10, 40, "a few"},
        {0, kFiles / 2 + 1, "just over half"},
        {0, kFiles, "all"},
        {2, kFiles - 1, "all but three"},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> selected;
        for (int i = c.first; i < c.last; ++i) selected.push_back(FileName(i));
        Select(selected);  // the last one focused
        ClickHeader(0);
        ExpectSelectionKept(selected, selected.back(), c.what);
        ClickHeader(0);
        ExpectSelectionKept(selected, selected.back(), c.what);
    }
    // Nothing selected, the focus on one row.
    Select({});
    const int focus = Row(FileName(5));
    ListView_SetItemState(List(), focus, LVIS_FOCUSED, LVIS_FOCUSED);
    ClickHeader(0);
    EXPECT_TRUE(list.SelectedIndices().empty());
    EXPECT_EQ(list.FocusedIndex(), Row(FileName(5)));
    ExpectFullyRepainted("nothing selected");
}

}  // namespace
}  // namespace bwtest
