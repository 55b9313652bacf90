// Under Wine the rows of the details view are drawn by the list's own code: the screen must
// be the one Wine's list view draws, pixel for pixel, whatever the rows' names, kinds and
// states, the columns' widths and where the list is scrolled to.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "shelllist/wine_report_rows.h"
#include "wine_rows_fixture.h"

namespace bwtest {
namespace {

class ReportRowsTest : public WineRowsTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        ShowRows(bw::vsReport, bw::SetWineReportRowsEnabled, bw::WineReportRowsDrawn);
    }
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
    ExpectSameRows("a paint of two pieces", pieces);
    DeleteObject(other);
    DeleteObject(pieces);
}

}  // namespace
}  // namespace bwtest
