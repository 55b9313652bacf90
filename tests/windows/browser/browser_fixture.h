#pragma once
// A fresh browser window for every test, built from its tables as the program builds it;
// the Hints and About windows made once, as the handlers reach them through hp and hab.
// Plus the folders and trash the handlers act on: a temporary tree under C:\, the private
// Desktop and the private freedesktop trash.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "windows/BW32.h"
#include "winmain/test_files.h"

namespace browsertest {

using bwtest::ClearTrash;
using bwtest::DesktopDirectory;
using bwtest::Exists;
using bwtest::MakeDir;
using bwtest::MakeShortcut;
using bwtest::Narrow;

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TBW1& w() { return *form_; }
    // The form shown, and its messages handled until the list has filled.
    void ShowWindow();

private:
    std::unique_ptr<TBW1> form_;
};

// The window shown from the start, with its list at hand.
class BrowserListTest : public BrowserTest {
protected:
    void SetUp() override;
    // The path of the list's folder.
    std::wstring Path() const;

    bw::TPTShellList* list = nullptr;
    HWND view = nullptr;
};

// Whether the list shows the special folder.
bool ShowsSpecialFolder(const bw::TPTShellList& list, int csidl);

// A new empty folder C:\bwtest\<n>.
std::wstring NewTree();
// A short text file.
void WriteFile(const std::wstring& path);

// Names in the trash's files folder.
std::vector<std::wstring> TrashNames();
// Puts files into the trash (written first under C:\bwtest, then recycled).
void FillTrash(const std::vector<std::wstring>& names);

}  // namespace browsertest
