#pragma once
// A shell list in a top-level test window, as the browser window hosts it, and a test
// fixture that gives each test such a list and a fresh folder of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shelllist/shell_list.h"

namespace bwtest {

// A plain top-level window (button-face background, arrow cursor) to hold a list.
HWND MakeHostWindow(const wchar_t* title, DWORD style, int x, int y, int width, int height);
// Creates the list in the host, shows the host and waits (up to 10 s) until the list has
// filled itself, as it does once its window is first shown. False when it did not.
bool ShowListIn(HWND host, bw::TPTShellList& list, int x, int y, int width, int height);

// Everything raised inside the list's window procedures lands here.
struct RaisedErrors {
    static std::vector<std::wstring>& Messages();
    static int& Aborts();
    static void Install();
    static void Clear();
};

class ListHostTest : public ::testing::Test {
protected:
    // Each test's folder is <folders>\<test name>; the host window has the title.
    ListHostTest(std::wstring folders, std::wstring title)
        : folders_(std::move(folders)), title_(std::move(title)) {}
    void SetUp() override;
    void TearDown() override;

    // The test's own folder, made empty before the test and removed after it.
    const std::wstring& Root() const { return root_; }
    std::wstring At(const std::wstring& relative) const { return root_ + L"\\" + relative; }
    int Row(const std::wstring& name) const;  // -1 when not listed
    // Selects exactly these items, the last one focused.
    void Select(const std::vector<std::wstring>& names);

    HWND host = nullptr;
    bw::TPTShellList list;

private:
    std::wstring folders_, title_, root_;
};

}  // namespace bwtest
