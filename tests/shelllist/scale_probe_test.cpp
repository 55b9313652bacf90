// Not a test: prints what the list's operations cost on a large folder made beforehand
// (C:\big). Run by hand with --gtest_also_run_disabled_tests; the benchmark measures.
#include <windows.h>

#include "shell_list_fixture.h"

namespace bwtest {
namespace {

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return counter.QuadPart * 1000.0 / frequency.QuadPart;
}

class ScaleProbe : public ShellListTest {
protected:
    template <class F>
    void Time(const char* what, F step) {
        const double start = Now();
        step();
        UpdateWindow(List());
        PumpUntil([] { return true; }, 0);
        printf("%-40s %8.0f ms\n", what, Now() - start);
    }
};

TEST_F(ScaleProbe, DISABLED_LargeFolder) {
    if (!Exists(L"C:\\big")) GTEST_SKIP() << "no C:\\big";
    Time("first fill (icons)", [&] { list.Folder.SetPath(u"C:\\big"); });
    for (int i = 0; i < 100; ++i) MakeFile(L"C:\\big\\added" + std::to_wstring(i) + L".txt");
    Time("partial refresh, 100 added (icons)", [&] { list.Refresh(); });
    Time("scroll to the end (icons)",
         [&] { ListView_EnsureVisible(List(), list.ItemCount() - 1, FALSE); });
    list.SetViewStyle(bw::vsReport);
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    Time("fill (report)", [&] { list.Folder.SetPath(u"C:\\big"); });
    printf("items: %d\n", list.ItemCount());
    Time("refill (report)", [&] { list.Refill(); });
    Time("scroll to the end", [&] { ListView_EnsureVisible(List(), list.ItemCount() - 1, FALSE); });
    Time("10 pages down", [&] {
        for (int i = 0; i < 10; ++i) {
            SendMessageW(List(), WM_VSCROLL, SB_PAGEDOWN, 0);
            UpdateWindow(List());
        }
    });
    Time("sort by name, reversed", [&] { ClickHeader(0); });
    Time("sort by name again", [&] { ClickHeader(0); });
    Time("sort by size", [&] { ClickHeader(1); });
    Time("sort by modified", [&] { ClickHeader(3); });
    Time("sort by name", [&] { ClickHeader(0); });
    Time("select all", [&] { list.SelectAll(); });
    Time("read the selection",
         [&] { EXPECT_EQ(list.SelectedIndices().size(), static_cast<size_t>(list.ItemCount())); });
    Time("partial refresh, nothing changed", [&] { list.Refresh(); });
    MakeFile(L"C:\\big\\zz_new.txt");
    DeleteFileW(L"C:\\big\\file000010.txt");
    Time("partial refresh, one added one gone", [&] { list.Refresh(); });
    Time("switch to list", [&] { list.SetViewStyle(bw::vsList); });
    Time("refill (list)", [&] { list.Refill(); });
    MakeFile(L"C:\\big\\zz_list.txt");
    Time("partial refresh, one added (list)", [&] { list.Refresh(); });
    Time("switch to small icons", [&] { list.SetViewStyle(bw::vsSmallIcon); });
    Time("refill (small icons)", [&] { list.Refill(); });
    MakeFile(L"C:\\big\\zz_small.txt");
    Time("partial refresh, one added (small icons)", [&] { list.Refresh(); });
    Time("switch to icons", [&] { list.SetViewStyle(bw::vsIcon); });
    Time("refill (icons)", [&] { list.Refill(); });
    Time("switch to report", [&] { list.SetViewStyle(bw::vsReport); });
    Time("filter *.txt", [&] { list.SetFileFilter(u"*.txt"); });
    printf("items: %d\n", list.ItemCount());
}

}  // namespace
}  // namespace bwtest
