#pragma once
// Under Wine the list draws its rows itself; these tests compare the screen with the list
// view's own drawing, pixel for pixel, over a folder of varied names, kinds and states.
#include <windows.h>

#include <string>
#include <vector>

#include "shell_list_fixture.h"
#include "winbase/wine.h"
#include "winmain/window_pixels.h"

namespace bwtest {

class WineRowsTest : public ShellListTest {
protected:
    // The folder shown in `style`; `enable` switches the list's own drawing, `drawn` counts
    // the rows it drew.
    void ShowRows(bw::TViewStyle style, void (*enable)(bool), long (*drawn)()) {
        if (!bw::RunningOnWine()) GTEST_SKIP() << "the rows are drawn by the list view itself";
        enable_ = enable;
        drawn_ = drawn;
        for (const wchar_t* name : kFiles) MakeFile(At(name), 1500);
        MakeFile(At(L"empty.txt"));
        CreateDirectoryW(At(L"Projects").c_str(), nullptr);
        MakeShortcut(At(L"Report link.lnk"), At(L"a.txt"));
        const std::wstring hidden = At(L"hidden.txt");
        MakeFile(hidden);
        SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
        list.SetViewStyle(style);
        ShowRoot();
    }
    void TearDown() override {
        if (enable_) enable_(true);
        ShellListTest::TearDown();
    }

    // The list repainted where `region` says (all of it, frame and header too, without
    // one), as shown.
    std::vector<DWORD> Repainted(HRGN region = nullptr) {
        HWND view = List();
        const UINT whole = region ? 0 : RDW_FRAME | RDW_ALLCHILDREN;
        RedrawWindow(view, nullptr, region, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | whole);
        PumpUntil([&] { return !GetUpdateRect(view, nullptr, FALSE); });
        return WindowPixels(view);
    }

    // The same paint by both: drawn by the list, then by the list view alone. A paint of
    // a region follows a whole paint by the same.
    void ExpectSameRows(const char* what, HRGN region = nullptr) {
        enable_(true);
        if (region) Repainted();
        const long before = drawn_();
        const auto ours = Repainted(region);
        EXPECT_GT(drawn_(), before) << what << ": no row was drawn by the list";
        enable_(false);
        if (region) Repainted();
        EXPECT_TRUE(Repainted(region) == ours) << what << ": the rows differ from the list view's";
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

private:
    void (*enable_)(bool) = nullptr;
    long (*drawn_)() = nullptr;
};

}  // namespace bwtest
