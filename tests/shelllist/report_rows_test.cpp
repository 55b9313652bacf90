// Under Wine the rows of the details view are drawn by the list's own code: the screen must
// be the one Wine's list view draws, pixel for pixel, whatever the rows' names, kinds and
// states, the columns' widths and where the list is scrolled to.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "shell_list_fixture.h"
#include "shelllist/wine_report_rows.h"
#include "winbase/wine.h"
#include "winmain/window_pixels.h"

namespace bwtest {
namespace {

class ReportRowsTest : public ShellListTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        if (!bw::RunningOnWine()) GTEST_SKIP() << "the rows are drawn by the list view itself";
        for (const wchar_t* name : kFiles) MakeFile(At(name), 1500);
        MakeFile(At(L"empty.txt"));
        CreateDirectoryW(At(L"Projects").c_str(), nullptr);
        MakeShortcut(At(L"Report link.lnk"), At(L"a.txt"));
        const std::wstring hidden = At(L"hidden.txt");
        MakeFile(hidden);
        SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
        list.SetViewStyle(bw::vsReport);
        ShowRoot();
    }
    void TearDown() override {
        bw::SetWineReportRowsEnabled(true);
        ShellListTest::TearDown();
    }

    // The list repainted where `region` says (all of it without one), as shown.
    std::vector<DWORD> Repainted(HRGN region = nullptr) {
        HWND view = List();
        RedrawWindow(view, nullptr, region, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpUntil([&] { return !GetUpdateRect(view, nullptr, FALSE); });
        return WindowPixels(view);
    }

    // The same paint by both: drawn here, then by the list view alone.
    void ExpectSameRows(const char* what) {
        bw::SetWineReportRowsEnabled(true);
        const long before = bw::WineReportRowsDrawn();
        const auto ours = Repainted();
        EXPECT_GT(bw::WineReportRowsDrawn(), before) << what << ": no row was drawn by the list";
        bw::SetWineReportRowsEnabled(false);
        EXPECT_TRUE(Repainted() == ours) << what << ": the rows differ from the list view's";
    }

    static constexpr const wchar_t* kFiles[] = {
        L"a.txt",
        L"Quarterly report for the northern region and the islands 2026.txt",
        L"averyveryverylongnamewithoutanyspacesatallfromstarttoend.dat",
        L"R&D notes.txt",
        L"\u00dcn\u00efc\u00f6d\u00e9 \u540d\u524d.txt",
        L"two  spaces  .log",
    };
};

TEST_F(ReportRowsTest, TheRowsLookAsTheListViewDrawsThemInEveryState) {
    const struct {
        std::vector<std::wstring> selected;  // the last one focused
        bool listFocused;
        bool gridlines;
        const char* what;
    } cases[] = {
        {{L"a.txt"}, true, false, "one row selected and focused"},
        {{L"Projects", kFiles[1], kFiles[2], kFiles[4], L"Report link", L"empty.txt", kFiles[0]},
         true,
         true,
         "long and foreign names selected, with grid lines"},
        {{kFiles[1], kFiles[3], L"hidden.txt", kFiles[5]},
         false,
         true,
         "a selection without focus"},
        {{}, false, false, "nothing selected"},
    };
    for (const auto& c : cases) {
        list.SetGridlines(c.gridlines);
        Select(c.selected);
        SetFocus(c.listFocused ? List() : host);
        ExpectSameRows(c.what);
    }
}

TEST_F(ReportRowsTest, NarrowAndScrolledColumnsAndPartPaintsLookTheSame) {
    Select({kFiles[2], L"Projects", kFiles[0]});
    SetFocus(List());
    // The name's column narrower than its icon, the sizes' and the dates' narrower than an
    // ellipsis, the types' wide enough to scroll.
    ListView_SetColumnWidth(List(), 0, 12);
    ListView_SetColumnWidth(List(), 1, 10);
    ListView_SetColumnWidth(List(), 2, 400);
    ListView_SetColumnWidth(List(), 3, 10);
    ExpectSameRows("a name's column narrower than its icon");
    ListView_SetColumnWidth(List(), 0, 150);
    ListView_Scroll(List(), 60, 0);
    ExpectSameRows("scrolled to the right");

    // A paint of two separate pieces of the list: its clip is a region of two rectangles.
    RECT client{};
    GetClientRect(List(), &client);
    const int middle = (client.left + client.right) / 2;
    HRGN pieces = CreateRectRgn(client.left, 30, middle - 40, 70);
    HRGN other = CreateRectRgn(middle + 10, 50, client.right, 90);
    CombineRgn(pieces, pieces, other, RGN_OR);
    bw::SetWineReportRowsEnabled(true);
    Repainted();
    const long before = bw::WineReportRowsDrawn();
    const auto ours = Repainted(pieces);
    EXPECT_GT(bw::WineReportRowsDrawn(), before) << "no row of the pieces was drawn by the list";
    bw::SetWineReportRowsEnabled(false);
    Repainted();
    EXPECT_TRUE(Repainted(pieces) == ours) << "a paint of two pieces differs";
    DeleteObject(other);
    DeleteObject(pieces);
}

}  // namespace
}  // namespace bwtest
