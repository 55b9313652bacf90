#include "shell_list_fixture.h"

#include <commctrl.h>

#include <algorithm>

#include "shelllist/shell_text.h"

namespace bwtest {

std::vector<std::wstring> ShellListTest::Names() const {
    std::vector<std::wstring> names;
    for (int i = 0; i < list.ItemCount(); ++i) names.push_back(bw::ToWide(list.ItemName(i)));
    return names;
}

void MakeNumberedNames(const std::wstring& directory, int count,
                       const std::vector<std::wstring>& stems, unsigned spread, int folderEvery,
                       unsigned seed) {
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < count; ++i) {
        const std::wstring& stem = stems[next() % stems.size()];
        const std::wstring name =
            stem + L" " + std::to_wstring(next() % spread) + L"." + std::to_wstring(i);
        if (i % folderEvery == 0)
            MakeDir(directory + L"\\" + name);
        else
            MakeFile(directory + L"\\" + name);
    }
}

void ShellListTest::ShowRoot() {
    list.Folder.SetPath(bw::ToU16(Root()));
    ASSERT_EQ(list.Folder.GetPath(), bw::ToU16(Root()));
}

bool ShellListTest::WaitForNames(const std::vector<std::wstring>& expected, DWORD ms) {
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    return PumpUntil(
        [&] {
            auto names = Names();
            std::sort(names.begin(), names.end());
            return names == sorted;
        },
        ms);
}

void ShellListTest::ClickHeader(int column) {
    NMLISTVIEW click{};
    click.hdr.hwndFrom = List();
    click.hdr.idFrom = GetDlgCtrlID(List());
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(list.Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

}  // namespace bwtest
