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

namespace browsertest {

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

// A new empty folder C:\bwtest\<n>, removed with its contents at the end of the program.
std::wstring NewTree();
void WriteFile(const std::wstring& path);
void MakeFolder(const std::wstring& path);
bool Exists(const std::wstring& path);
// Sends a file or folder to the Recycle Bin without asking.
void Recycle(const std::wstring& path);

// The private trash, as the Windows side reaches it.
std::wstring TrashFolder();
// Names in the trash's files folder.
std::vector<std::wstring> TrashNames();
// Puts files into the trash (written first under C:\bwtest, then recycled).
void FillTrash(const std::vector<std::wstring>& names);
// Empties the trash behind the shell's back.
void ClearTrash();

// The user's desktop directory (the Desktop's file-system path).
std::wstring DesktopDirectory();

}  // namespace browsertest
