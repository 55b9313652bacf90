// The four styles and the details columns.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <map>

#include "shell_list_fixture.h"
#include "shelllist/shell_text.h"

namespace bwtest {
namespace {

using ::testing::ElementsAre;

class DetailsTest : public ShellListTest {
protected:
    std::wstring Cell(const std::wstring& name, int column) const {
        wchar_t text[260] = {};
        ListView_GetItemText(List(), Row(name), column, text, 260);
        return text;
    }
    std::vector<std::wstring> Headers() const {
        std::vector<std::wstring> titles;
        HWND header = ListView_GetHeader(List());
        for (int i = 0; i < Header_GetItemCount(header); ++i) {
            wchar_t text[100] = {};
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = 100;
            Header_GetItem(header, i, &item);
            titles.push_back(text);
        }
        return titles;
    }
};

TEST_F(DetailsTest, StylesSwitchKeepingTheItems) {
    MakeFile(At(L"a.txt"));
    MakeFile(At(L"b.txt"));
    ShowRoot();
    const DWORD styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    for (auto style : {bw::vsReport, bw::vsList, bw::vsSmallIcon, bw::vsIcon}) {
        list.SetViewStyle(style);
        EXPECT_EQ(list.ViewStyle(), style);
        EXPECT_EQ(GetWindowLongW(List(), GWL_STYLE) & LVS_TYPEMASK,
                  static_cast<LONG>(styles[style]));
        EXPECT_EQ(list.ItemCount(), 2);
    }
    EXPECT_TRUE(GetWindowLongW(List(), GWL_STYLE) & LVS_AUTOARRANGE);
    EXPECT_TRUE(ListView_GetExtendedListViewStyle(List()) & LVS_EX_GRIDLINES);
    // Icons are laid out side by side, not on top of each other.
    POINT first{}, second{};
    ListView_GetItemPosition(List(), 0, &first);
    ListView_GetItemPosition(List(), 1, &second);
    EXPECT_NE(first.x, second.x);
}

TEST_F(DetailsTest, OwnColumnsForAFileSystemFolder) {
    MakeFile(At(L"empty.txt"), 0);
    MakeFile(At(L"one.txt"), 1);
    MakeFile(At(L"kilo.txt"), 1025);
    MakeFile(At(L"big.txt"), 2000000);
    MakeDir(At(L"sub"));
    ShowRoot();
    list.SetViewStyle(bw::vsReport);
    EXPECT_THAT(Headers(), ElementsAre(L"Name", L"Size", L"Type", L"Modified"));
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), 200);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 1), 60);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 2), 100);
    EXPECT_EQ(ListView_GetColumnWidth(List(), 3), 120);

    EXPECT_EQ(Cell(L"empty.txt", 1), L"0KB");
    EXPECT_EQ(Cell(L"one.txt", 1), L"1KB");
    EXPECT_EQ(Cell(L"kilo.txt", 1), L"2KB");
    EXPECT_EQ(Cell(L"big.txt", 1), L"1,954KB");
    EXPECT_EQ(Cell(L"sub", 1), L"");  // folders show no size
    SHFILEINFOW type{};
    SHGetFileInfoW(L"x.txt", FILE_ATTRIBUTE_NORMAL, &type, sizeof type,
                   SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
    EXPECT_EQ(Cell(L"one.txt", 2), type.szTypeName);
    EXPECT_FALSE(Cell(L"one.txt", 3).empty());
    EXPECT_FALSE(Cell(L"sub", 3).empty());
}

TEST_F(DetailsTest, ExplorersWidthsWhenItHasThemAndTheUsersForTheRestOfTheRun) {
    const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    auto widths = [&] {
        std::vector<int> w;
        for (int i = 0; i < 4; ++i) w.push_back(ListView_GetColumnWidth(List(), i));
        return w;
    };
    MakeDir(At(L"sub"));
    ShowRoot();
    list.SetViewStyle(bw::vsReport);
    const BYTE explorer[8] = {250, 0, 70, 0, 90, 0, 44, 1};  // 250, 70, 90, 300
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"DirectoryCols", REG_BINARY, explorer,
                    sizeof explorer);
    list.Refill();
    EXPECT_EQ(widths(), (std::vector<int>{250, 70, 90, 300}));
    const BYTE tooLong[24] = {10, 0, 10, 0, 10, 0, 10, 0};
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"DirectoryCols", REG_BINARY, tooLong, sizeof tooLong);
    list.Refill();
    EXPECT_EQ(widths(), (std::vector<int>{200, 60, 100, 120}));
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"DirectoryCols");

    ListView_SetColumnWidth(List(), 0, 321);  // as the user drags it
    list.Folder.SetPath(bw::ToU16(At(L"sub")));
    EXPECT_EQ(widths(), (std::vector<int>{321, 60, 100, 120}));
}

TEST_F(DetailsTest, TheModifiedColumnIsTheLocalShortDateAndTime) {
    MakeFile(At(L"dated.txt"));
    HANDLE file = CreateFileW(At(L"dated.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME local{2021, 3, 0, 14, 15, 9, 26, 0}, utc{};
    TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc);
    FILETIME when{};
    SystemTimeToFileTime(&utc, &when);
    SetFileTime(file, nullptr, nullptr, &when);
    CloseHandle(file);
    ShowRoot();
    list.SetViewStyle(bw::vsReport);
    wchar_t date[80], clock[80];
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, 80);
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &local, nullptr, clock, 80);
    EXPECT_EQ(Cell(L"dated.txt", 3), std::wstring(date) + L" " + clock);
}

TEST_F(DetailsTest, TheDesktopsVirtualItemsAreSystemFolders) {
    list.Folder.SetSpecialFolder(CSIDL_DESKTOP);
    list.SetViewStyle(bw::vsReport);
    bool found = false;
    for (int row = 0; row < list.ItemCount(); ++row) {
        wchar_t text[100] = {};
        ListView_GetItemText(List(), row, 2, text, 100);
        SFGAOF attributes = SFGAO_FILESYSTEM;
        PCUITEMID_CHILD child = list.ItemId(row);
        list.ShownFolder()->GetAttributesOf(1, &child, &attributes);
        if (!(attributes & SFGAO_FILESYSTEM)) {
            EXPECT_STREQ(text, L"System Folder");
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(DetailsTest, TheShellsOwnColumnsWhereItDescribesThem) {
    list.Folder.SetSpecialFolder(CSIDL_DRIVES);
    list.SetViewStyle(bw::vsReport);
    const auto titles = Headers();
    ASSERT_GE(titles.size(), 2u);
    EXPECT_NE(titles, (std::vector<std::wstring>{L"Name", L"Size", L"Type", L"Modified"}));
}

TEST_F(DetailsTest, AHeaderClickSortsByThatColumnAndASecondReverses) {
    MakeFile(At(L"a.txt"), 3000);
    MakeFile(At(L"b.txt"), 10);
    MakeFile(At(L"c.txt"), 70000);
    ShowRoot();
    list.SetViewStyle(bw::vsReport);
    Select({L"c.txt"});
    ClickHeader(1);
    EXPECT_THAT(Names(), ElementsAre(L"b.txt", L"a.txt", L"c.txt"));
    ClickHeader(1);
    EXPECT_THAT(Names(), ElementsAre(L"c.txt", L"a.txt", L"b.txt"));
    // The selection follows its item.
    EXPECT_EQ(list.SelectedIndices(), std::vector<int>{0});
    ClickHeader(0);
    EXPECT_THAT(Names(), ElementsAre(L"a.txt", L"b.txt", L"c.txt"));
    ClickHeader(0);
    EXPECT_THAT(Names(), ElementsAre(L"c.txt", L"b.txt", L"a.txt"));
}

// Files of many types over a few thousand items, read in parts: a type one part meets and
// another does not, an extension in either case, files with none and folders. (Wine
// looks through the whole directory for each new name: a larger folder takes minutes to
// make.)
TEST_F(DetailsTest, ASortByTypeOrdersByTheTypesTextThenByName) {
    const wchar_t* const extensions[] = {L".txt", L".bmp", L".TXT", L".abc", L"", L".ini", L".bmp"};
    std::vector<std::wstring> files, folders;
    for (int i = 0; i < 2600; ++i) {
        wchar_t name[32];
        if (i % 500 == 250) {
            swprintf(name, 32, L"d%05d", i);
            CreateDirectoryW(At(name).c_str(), nullptr);
            folders.push_back(name);
            continue;
        }
        const wchar_t* extension = i >= 2000 && i % 3 == 0 ? L".late" : extensions[i % 7];
        swprintf(name, 32, L"f%05d%ls", i, extension);
        MakeFile(At(name));
        files.push_back(name);
    }
    auto typeOf = [](const std::wstring& name) {
        SHFILEINFOW info{};
        SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
        return std::wstring(info.szTypeName);
    };
    std::map<std::wstring, std::wstring> types;
    for (const auto& name : files) types[name] = typeOf(name);
    std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, types[a].c_str(), -1,
                              types[b].c_str(), -1) == CSTR_LESS_THAN;
    });
    std::vector<std::wstring> expected = folders;
    expected.insert(expected.end(), files.begin(), files.end());
    ShowRoot();
    list.SetViewStyle(bw::vsReport);
    ClickHeader(2);
    EXPECT_EQ(Names(), expected);
    ClickHeader(2);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
    // After a refresh the names' ranks have a gap where an item left.
    const std::wstring gone = files[files.size() / 2];
    ASSERT_TRUE(DeleteFileW(At(gone).c_str()));
    list.Refresh();
    expected.erase(std::find(expected.begin(), expected.end(), gone));
    std::reverse(expected.begin(), expected.end());
    ClickHeader(2);
    EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace bwtest
