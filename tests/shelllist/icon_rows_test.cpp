// Under Wine the large-icon rows are drawn by the list's own code: the screen must be the
// one Wine's list view draws, pixel for pixel, whatever the rows' names, kinds and states.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "shell_list_fixture.h"
#include "shelllist/wine_icon_rows.h"
#include "winbase/wine.h"
#include "winmain/window_pixels.h"

namespace bwtest {
namespace {

class IconRowsTest : public ShellListTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        if (!bw::RunningOnWine()) GTEST_SKIP() << "the rows are drawn by the list view itself";
        for (const wchar_t* name : kFiles) MakeFile(At(name));
        CreateDirectoryW(At(L"Projects").c_str(), nullptr);
        MakeShortcut(At(L"Report link.lnk"), At(L"a.txt"));
        const std::wstring hidden = At(L"hidden.txt");
        MakeFile(hidden);
        SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
        list.SetViewStyle(bw::vsIcon);
        ShowRoot();
    }
    void TearDown() override {
        bw::SetWineIconRowsEnabled(true);
        ShellListTest::TearDown();
    }

    // The list fully repainted, as shown.
    std::vector<DWORD> Repainted() {
        HWND view = List();
        RedrawWindow(view, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpUntil([&] { return !GetUpdateRect(view, nullptr, FALSE); });
        return WindowPixels(view);
    }

    static constexpr const wchar_t* kFiles[] = {
        L"a.txt",
        L"Quarterly report for the northern region and the islands 2026.txt",
        L"averyveryverylongnamewithoutanyspacesatallfromstarttoend.dat",
        L"R&D notes.txt",
        L"\u00dcn\u00efc\u00f6d\u00e9 \u540d\u524d.txt",
        L"two  spaces  .log",
        // One line that fits, one that just does not, and the lengths between.
        L"abcdefg.txt",
        L"abcdefgh.txt",
        L"abcdefghi.txt",
        L"abcdefghij.txt",
        L"abcdefghijk.txt",
    };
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
        bw::SetWineIconRowsEnabled(true);
        const long before = bw::WineIconRowsDrawn();
        const auto ours = Repainted();
        EXPECT_GT(bw::WineIconRowsDrawn(), before) << c.what << ": no row was drawn by the list";
        bw::SetWineIconRowsEnabled(false);
        EXPECT_TRUE(Repainted() == ours) << c.what << ": the rows differ from the list view's";
    }
}

}  // namespace
}  // namespace bwtest
