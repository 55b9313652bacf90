#pragma once
// A shell list in a top-level test window, over a temporary folder tree under C:\.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "shelllist/shell_list.h"
#include "winmain/dialog_answerer.h"

namespace bwtest {

// Files and folders.
void MakeFile(const std::wstring& path, DWORD size = 0);
void MakeDir(const std::wstring& path);
bool Exists(const std::wstring& path);
void RemoveTree(const std::wstring& path);  // for good, no confirmation
std::wstring ReadFileText(const std::wstring& path);
std::wstring DesktopDirectory();
// The trash's files folder ($BW_TRASH/files) as Windows reaches it.
std::wstring TrashFiles();
// A shortcut file at `link` leading to `target`.
void MakeShortcut(const std::wstring& link, const std::wstring& target);

// Sends a key to a window as the keyboard would, with exactly these modifiers down.
void PressKey(HWND window, UINT vk, bool ctrl = false, bool shift = false, bool alt = false);

// Everything raised inside the list's window procedures lands here.
struct RaisedErrors {
    static std::vector<std::wstring>& Messages();
    static int& Aborts();
    static void Install();
    static void Clear();
};

class ShellListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own folder, C:\bwtest\<test name>, made empty.
    const std::wstring& Root() const { return root_; }
    std::wstring At(const std::wstring& relative) const { return root_ + L"\\" + relative; }
    HWND List() const { return list.ListViewHandle(); }
    std::vector<std::wstring> Names() const;
    int Row(const std::wstring& name) const;  // -1 when not listed
    // Shows the test's folder and waits until it is listed.
    void ShowRoot();
    void Select(const std::vector<std::wstring>& names);
    bool WaitForNames(const std::vector<std::wstring>& expected, DWORD ms = 10000);

    HWND host = nullptr;
    bw::TPTShellList list;

private:
    std::wstring root_;
};

}  // namespace bwtest
