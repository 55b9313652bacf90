// Under Wine the list's icons come from lists of its own: every row shows the pixels the
// shell's system image lists show for the same item, in both sizes, plain, blended and
// selected, for files of many kinds, shortcuts with their arrow, folders and the Desktop's
// special items.
#include <windows.h>

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <map>
#include <string>
#include <vector>

#include "../draw/canvas.h"
#include "shell_items.h"
#include "shell_list_fixture.h"
#include "shelllist/com_ptr.h"
#include "shelllist/id_list.h"
#include "shelllist/wine_icon_lists.h"
#include "winbase/wine.h"

namespace bwtest {
namespace {

HIMAGELIST SystemList(bool large) {
    IImageList* images = nullptr;
    EXPECT_HRESULT_SUCCEEDED(SHGetImageList(large ? SHIL_LARGE : SHIL_SMALL, __uuidof(IImageList),
                                            reinterpret_cast<void**>(&images)));
    return IImageListToHIMAGELIST(images);
}

// The pixels of one icon of the list drawn with `style` on a background of `colour`.
std::vector<COLORREF> Pixels(HIMAGELIST list, int index, UINT style, COLORREF colour) {
    int width = 0, height = 0;
    ImageList_GetIconSize(list, &width, &height);
    drawtest::Canvas canvas(width, height, colour);
    ImageList_Draw(list, index, canvas.dc(), 0, 0, style);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(canvas.At(x, y));
    return pixels;
}

// The icon at `ours` in the list's own lists looks exactly like the one at `system` in
// the shell's, in every way the list view draws one.
void ExpectSameIcon(int ours, int system, const std::wstring& what) {
    ASSERT_GE(ours, 0) << what;
    ASSERT_GE(system, 0) << what;
    for (bool large : {true, false}) {
        for (UINT style : {ILD_NORMAL, ILD_TRANSPARENT, ILD_BLEND50, ILD_SELECTED}) {
            for (COLORREF colour : {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 255)}) {
                EXPECT_EQ(Pixels(bw::wine_icons::List(large), ours, style, colour),
                          Pixels(SystemList(large), system, style, colour))
                    << what << (large ? ", large" : ", small") << ", style " << style
                    << ", background " << std::hex << colour;
            }
        }
    }
}

class WineIconListsTest : public ShellListTest {
protected:
    void SetUp() override {
        ShellListTest::SetUp();
        if (!bw::RunningOnWine()) GTEST_SKIP() << "the lists of our own are made under Wine only";
    }

    static std::wstring NameOf(IShellFolder* folder, PCUITEMID_CHILD id) {
        STRRET name{};
        wchar_t text[MAX_PATH] = L"";
        if (SUCCEEDED(folder->GetDisplayNameOf(id, SHGDN_INFOLDER, &name)))
            StrRetToBufW(&name, id, text, MAX_PATH);
        return text;
    }

    // Files of every kind the shell gives icons in its own way.
    void MakeKinds() {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        const std::wstring notepad = std::wstring(windows) + L"\\notepad.exe";
        ASSERT_TRUE(CopyFileW(notepad.c_str(), At(L"tool.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(notepad.c_str(), At(L"other tool.EXE").c_str(), FALSE));
        for (const wchar_t* name :
             {L"notes.txt", L"NOTES2.TXT", L"page.html", L"setup.ini", L"run.bat", L"no extension",
              L"odd.qqqzzz", L".hidden", L"a very long extension.abcdefghijklmnopqrstuvwxyz"})
            MakeFile(At(name));
        MakeFile(At(L"site.url"), "[InternetShortcut]\r\nURL=http://localhost/\r\n");
        MakeDir(At(L"folder"));
        MakeDir(At(L"read-only folder"));
        SetFileAttributesW(At(L"read-only folder").c_str(), FILE_ATTRIBUTE_READONLY);
        MakeShortcut(At(L"to notes.lnk"), At(L"notes.txt"));
        MakeShortcut(At(L"to tool.lnk"), At(L"tool.exe"));
        MakeShortcut(At(L"to folder.lnk"), At(L"folder"));
        const std::wstring hidden = At(L"hidden.txt");
        MakeFile(hidden);
        SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
};

TEST_F(WineIconListsTest, EveryItemShowsTheSystemListsIconAndAskingAgainFindsTheSameOne) {
    MakeKinds();
    const auto folder = BindShellFolder(Root());
    const auto items = ListedItems(folder.Get());
    ASSERT_EQ(items.size(), 18u);
    const auto desktop = BindShellFolder(L"");
    const auto desktopItems = ListedItems(desktop.Get());
    ASSERT_FALSE(desktopItems.empty());

    std::map<std::wstring, int> byName;
    for (const auto* set : {&items, &desktopItems}) {
        IShellFolder* in = set == &items ? folder.Get() : desktop.Get();
        for (const auto& item : *set) {
            const std::wstring name = NameOf(in, item.Get());
            const int ours = bw::wine_icons::IndexOfItem(in, item.Get());
            const int system = SHMapPIDLToSystemImageListIndex(in, item.Get(), nullptr);
            ExpectSameIcon(ours, system, name);
            EXPECT_EQ(bw::wine_icons::IndexOfItem(in, item.Get()), ours) << name;
            byName[name] = ours;
        }
    }
    // The arrow is drawn into a shortcut's icon: it is not its target's.
    ASSERT_TRUE(byName.count(L"to notes") || byName.count(L"to notes.lnk"));
    const int link = byName.count(L"to notes") ? byName[L"to notes"] : byName[L"to notes.lnk"];
    const int target = byName.count(L"notes") ? byName[L"notes"] : byName[L"notes.txt"];
    EXPECT_NE(Pixels(bw::wine_icons::List(true), link, ILD_NORMAL, RGB(255, 255, 255)),
              Pixels(bw::wine_icons::List(true), target, ILD_NORMAL, RGB(255, 255, 255)));
    EXPECT_EQ(ImageList_GetImageCount(bw::wine_icons::List(true)),
              ImageList_GetImageCount(bw::wine_icons::List(false)));
}

TEST_F(WineIconListsTest, TheRowsOfTheListDrawTheSystemListsIcons) {
    MakeKinds();
    ShowRoot();
    const auto folder = BindShellFolder(Root());
    const auto items = ListedItems(folder.Get());
    HIMAGELIST large = ListView_GetImageList(List(), LVSIL_NORMAL);
    HIMAGELIST small = ListView_GetImageList(List(), LVSIL_SMALL);
    EXPECT_EQ(large, bw::wine_icons::List(true));
    EXPECT_EQ(small, bw::wine_icons::List(false));
    int checked = 0;
    for (const auto& item : items) {
        const std::wstring name = NameOf(folder.Get(), item.Get());
        const int row = Row(name);
        if (row < 0) continue;  // hidden files are not listed
        LVITEMW asked{};
        asked.mask = LVIF_IMAGE;
        asked.iItem = row;
        ASSERT_TRUE(ListView_GetItem(List(), &asked)) << name;
        ExpectSameIcon(asked.iImage,
                       SHMapPIDLToSystemImageListIndex(folder.Get(), item.Get(), nullptr), name);
        ++checked;
    }
    EXPECT_GE(checked, 18);
}

}  // namespace
}  // namespace bwtest
