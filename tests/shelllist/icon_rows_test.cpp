// Under Wine the large-icon rows are drawn by the list's own code: the screen must be the
// one Wine's list view draws, pixel for pixel, whatever the rows' names, kinds and states.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "shelllist/wine_icon_rows.h"
#include "wine_rows_fixture.h"

namespace bwtest {
namespace {

class IconRowsTest : public WineRowsTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        ShowRows(bw::vsIcon, bw::SetWineIconRowsEnabled, bw::WineIconRowsDrawn);
    }
};

TEST_F(IconRowsTest, TheRowsLookAsTheListViewDrawsThemInEveryState) {
    const struct {
        std::vector<std::wstring> selected;  // the last one focused
        bool listFocused;
        const char* what;
    } cases[] = {
        {{L"a.txt"}, true, "one row selected and focused"},
        {{L"Projects", kFiles[1], kFiles[2], kFiles[4], L"Report link", kFiles[0]},
         true,
         "long, wrapped and foreign names selected"},
        {{kFiles[1], kFiles[3], L"hidden.txt", kFiles[5]}, false, "a selection without focus"},
        {{}, false, "nothing selected"},
    };
    for (const auto& c : cases) {
        Select(c.selected);
        SetFocus(c.listFocused ? List() : host);
        ExpectSameRows(c.what);
    }
}

}  // namespace
}  // namespace bwtest
