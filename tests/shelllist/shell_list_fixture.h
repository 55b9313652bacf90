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
#include "winmain/key_input.h"
#include "winmain/list_host.h"
#include "winmain/test_files.h"

namespace bwtest {

// A file of `size` bytes.
inline void MakeFile(const std::wstring& path, DWORD size = 0) {
    MakeFile(path, std::string(size, 'x'));
}

// `count` items in `directory` named "<stem> <n>.<i>" (i their number, n drawn from
// [0, spread) and the stem from `stems`, both by a fixed generator from `seed`), every
// `folderEvery`-th a folder and the rest files: a large folder whose names sort in many
// ways (case, digits, accents, scripts outside the ANSI code page), the same every run.
void MakeNumberedNames(const std::wstring& directory, int count,
                       const std::vector<std::wstring>& stems, unsigned spread, int folderEvery,
                       unsigned seed);

class ShellListTest : public ListHostTest {
protected:
    // Each test's folder is C:\bwtest\<test name>.
    ShellListTest() : ListHostTest(L"C:\\bwtest", L"Shell list test") {}

    HWND List() const { return list.ListViewHandle(); }
    std::vector<std::wstring> Names() const;
    // Shows the test's folder and waits until it is listed.
    void ShowRoot();
    bool WaitForNames(const std::vector<std::wstring>& expected, DWORD ms = 10000);
    // A click on a column of the details header, as the ListView reports one.
    void ClickHeader(int column);
};

}  // namespace bwtest
