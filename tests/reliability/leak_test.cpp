// Leaks: a thousand cycles of what a user does all day on the real browser window (the
// navigation box, folders opened and left with Up one, the view buttons, the extension
// boxes, the Hints and About windows, mouse movements over the list), every message
// handled and every window painted as the program's loop would. Afterwards the process
// holds as many GDI objects, USER objects and kernel handles as after the first cycles.
//
// Each cycle costs about half a second under Wine, so the thousand run as four processes
// of 250 cycles each (cycles 0-249, 250-499, ...), side by side.
#include <windows.h>
// The common-control header needs windows.h before it.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/errors.h"
#include "forms/application.h"
#include "rel_boxes.h"
#include "rel_browser.h"
#include "rel_files.h"
#include "rel_resources.h"
#include "shelllist/shell_list.h"
#include "shelllist/shell_text.h"
#include "windows/HlpAB.h"
#include "windows/hlp.h"
#include "winmain/dialog_answerer.h"

namespace reltest {
namespace {

constexpr int kCycles = 250;
constexpr int kWarmUpCycles = 20;
// A few objects may come and go with the timing of a paint or a tooltip.
constexpr long kGdiTolerance = 16;
constexpr long kUserTolerance = 8;
constexpr long kHandleTolerance = 16;
constexpr int kControlPanelEntry = 1;

// Wine 8's Control Panel folder leaks kernel handles (a winspool mutex, events, a thread)
// each time it is enumerated, whoever asks: measured here on the bare shell, so that the
// test holds the program to what is its own.
double WineControlPanelLeak() {
    constexpr int kRounds = 8;
    const long before = CountResources().handles;
    for (int i = 0; i < kRounds; ++i) {
        IShellFolder* desktop = nullptr;
        SHGetDesktopFolder(&desktop);
        PIDLIST_ABSOLUTE location = nullptr;
        SHGetSpecialFolderLocation(nullptr, CSIDL_CONTROLS, &location);
        IShellFolder* panel = nullptr;
        desktop->BindToObject(location, nullptr, IID_PPV_ARGS(&panel));
        IEnumIDList* walk = nullptr;
        if (panel &&
            panel->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &walk) == S_OK) {
            PITEMID_CHILD child = nullptr;
            while (walk->Next(1, &child, nullptr) == S_OK) CoTaskMemFree(child);
            walk->Release();
        }
        if (panel) panel->Release();
        CoTaskMemFree(location);
        desktop->Release();
    }
    return static_cast<double>(CountResources().handles - before) / kRounds;
}

class Leaks : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        UseApplicationErrorBox();
        ResetBrowser();
        tree_ = NewRoot(L"leaks");
        MakeDir(tree_ + L"\\sub");
        MakeDir(tree_ + L"\\sub\\deeper");
        for (const wchar_t* name : {L"a.txt", L"b.doc", L"c.bat", L"d.ini", L"e.lnk"})
            MakeFile(tree_ + L"\\" + name);
        MakeFile(tree_ + L"\\sub\\inner.txt");
    }
    void TearDown() override {
        ResetBrowser();
        RemoveTree(tree_);
    }

    // Everything a handler raises goes to the application's box, as in the program.
    template <class F>
    static void Handle(F&& f) {
        bw::Guarded(f);
    }
    // The messages the steps so far caused, paints included, as the program's loop
    // handles them between two clicks.
    static void Messages() { bw::Application.ProcessMessages(); }

    void Cycle(int n) {
        TBW1& w = Browser();
        bw::TPTShellList& list = *w.PTShellList1;
        HWND view = list.ListViewHandle();
        // A navigation entry (the Windows and system directories every fifth cycle only:
        // they are large).
        int entry = n % 13;
        if (n % 5 == 0) entry = 13 + (n / 5) % 2;
        if (entry == kControlPanelEntry) ++controlPanelVisits_;
        w.ch2->SetItemIndex(entry);
        Handle([&] { w.ch2SelEndOk(w.ch2); });
        Messages();
        // A folder by its path, a folder in it opened by a double-click, Up one.
        Handle([&] { list.Folder.SetPath(bw::ToU16(tree_)); });
        ListView_SetItemState(view, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(view, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        Handle([&] { w.PTShellList1DblClick(nullptr); });
        Messages();
        Handle([&] { w.UPOneClick(w.UPOne); });
        // A view button.
        bw::TLMDExplorerButton* views[] = {w.licons, w.sicon, w.list, w.details};
        Handle([&] { views[n % 4]->Click(); });
        Messages();
        // An extension from the list or a typed one, then everything again.
        if (n % 2) {
            w.PTCombobox1->SetItemIndex(1 + n % 24);
            Handle([&] { w.PTCombobox1Change(w.PTCombobox1); });
        } else {
            w.Edit1->SetText(n % 4 ? L"txt" : L"d*");
            Handle([&] { w.Edit1DblClick(w.Edit1); });
        }
        Messages();
        w.PTCombobox1->SetItemIndex(0);
        Handle([&] { w.PTCombobox1Change(w.PTCombobox1); });
        // The status line.
        SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(20 + n % 50, 30));
        // The Hints window with a topic, closed by its menu, or the About window, closed.
        if (n % 2 == 0) {
            Handle([&] { w.hlpbutnClick(w.hlpbutn); });
            void (Thp::*topics[])(bw::TObject*) = {
                &Thp::About1Click,          &Thp::Contextmenus1Click, &Thp::Editkeys1Click,
                &Thp::Fileextensions1Click, &Thp::Navagation1Click,   &Thp::Recycle1Click,
                &Thp::Openbin1Click,        &Thp::Emptybin1Click,     &Thp::Otherfunctions1Click};
            Handle([&] { (hp->*topics[(n / 2) % 9])(nullptr); });
            Messages();
            Handle([&] { hp->Exithints1Click(nullptr); });
        } else {
            Handle([&] { w.shape1Click(w.shape1); });
            Messages();
            Handle([&] { hab->Close(); });
        }
        // Every control of the browser window painted once a cycle.
        Settle();
    }

    std::wstring tree_;
    int controlPanelVisits_ = 0;
};

std::string Show(const ResourceCounts& c) {
    return "GDI " + std::to_string(c.gdi) + ", USER " + std::to_string(c.user) + ", handles " +
           std::to_string(c.handles);
}

TEST_P(Leaks, CyclesLeaveGdiUserObjectsAndHandlesFlat) {
    bwtest::DialogAnswerer answerer(IDOK);
    const int errorsBefore = ErrorsRaised();
    const DWORD start = GetTickCount();
    const int first = GetParam() * kCycles;
    const double wineLeak = WineControlPanelLeak();
    for (int n = 0; n < kWarmUpCycles; ++n) Cycle(first + n);
    const ResourceCounts before = CountResources();
    controlPanelVisits_ = 0;
    std::printf("leaks: after %d warm-up cycles (%s): %s\n", kWarmUpCycles, before.how.c_str(),
                Show(before).c_str());
    ResourceCounts most = before;
    for (int n = first; n < first + kCycles; ++n) {
        Cycle(n);
        if ((n + 1) % 50 == 0) {
            const ResourceCounts now = CountResources();
            std::printf("leaks: after cycle %d: %s\n", n + 1, Show(now).c_str());
            most.gdi = std::max(most.gdi, now.gdi);
            most.user = std::max(most.user, now.user);
            most.handles = std::max(most.handles, now.handles);
        }
    }
    const ResourceCounts after = CountResources();
    std::printf("leaks: cycles %d to %d in %lu ms; after them: %s; most seen: %s; %d boxes\n",
                first, first + kCycles - 1, static_cast<unsigned long>(GetTickCount() - start),
                Show(after).c_str(), Show(most).c_str(), answerer.Count());
    EXPECT_LE(after.gdi, before.gdi + kGdiTolerance);
    EXPECT_LE(after.user, before.user + kUserTolerance);
    const long wineHandles = static_cast<long>(wineLeak * controlPanelVisits_ + 0.5);
    std::printf("leaks: Wine's Control Panel leaks %.2f handles a visit, %d visits: %ld\n",
                wineLeak, controlPanelVisits_, wineHandles);
    EXPECT_LE(after.handles, before.handles + kHandleTolerance + wineHandles);
    EXPECT_LE(most.gdi, before.gdi + kGdiTolerance);
    EXPECT_LE(most.user, before.user + kUserTolerance);
    EXPECT_LE(most.handles, before.handles + kHandleTolerance + wineHandles);
    EXPECT_EQ(ErrorsRaised(), errorsBefore) << "a handler raised an error";
    EXPECT_EQ(answerer.Count(), 0) << "a box was shown";
}

INSTANTIATE_TEST_SUITE_P(Quarter, Leaks, ::testing::Range(0, 4));

}  // namespace
}  // namespace reltest
